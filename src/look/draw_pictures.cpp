#include "look/draw_pictures.h"

#include <filesystem>

#include "look/make_plan.h"
#include "look/snirf_reader.h"
#include "look/utf8_text.h"

namespace ordwell::look {

std::string PicturePath(const std::string& snirfPath, const std::string& outputDir, size_t index,
                        const std::string& group, PictureFormat format) {
  const std::filesystem::path file(snirfPath);
  std::string name = file.stem().string();
  if (index > 0) name += "_" + group;
  name += ExtensionOf(format);
  const std::filesystem::path folder = outputDir.empty() ? file.parent_path() : std::filesystem::path(outputDir);
  return (folder / name).string();
}

std::vector<std::string> DrawPictures(const std::string& snirfPath, const std::string& outputDir, PictureFormat format,
                                      const PictureCheck& check) {
  const SnirfSummary summary = ReadSnirfSummary(snirfPath, SignalColumns(kPictureLayout));
  const std::string fileName = ValidUtf8(std::filesystem::path(snirfPath).filename().string());  // names are bytes
  std::vector<std::string> pictures;
  for (size_t i = 0; i < summary.recordings.size(); ++i)
    pictures.push_back(PicturePath(snirfPath, outputDir, i, summary.recordings[i].group, format));
  if (check)
    for (const std::string& picture : pictures) check(picture);
  for (size_t i = 0; i < summary.recordings.size(); ++i) {
    const RecordingSummary& rec = summary.recordings[i];
    const std::string title = summary.recordings.size() > 1
                                  ? fileName + "  /" + rec.group + " (" + std::to_string(i + 1) + " of " +
                                        std::to_string(summary.recordings.size()) + ")"
                                  : fileName;
    RenderPlan(MakePlan(rec, title), pictures[i], format);
  }
  return pictures;
}

}  // namespace ordwell::look
