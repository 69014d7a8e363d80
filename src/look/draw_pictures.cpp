#include "look/draw_pictures.h"

#include <filesystem>

#include "look/make_plan.h"
#include "look/snirf_reader.h"
#include "look/utf8_text.h"
#include "platform/filesystem_path.h"

namespace ordwell::look {

std::string PicturePath(const std::string& snirfPath, const std::string& outputDir, size_t index,
                        const std::string& group, PictureFormat format) {
  const std::filesystem::path file = FsPath(snirfPath);
  std::string name = Utf8Path(file.stem());
  if (index > 0) name += "_" + group;
  name += ExtensionOf(format);
  const std::filesystem::path folder = outputDir.empty() ? file.parent_path() : FsPath(outputDir);
  return Utf8Path(folder / FsPath(name));
}

namespace {

std::string TitleOf(const std::string& fileName, const SnirfSummary& summary, size_t i) {
  if (summary.recordings.size() == 1) return fileName;
  return fileName + "  /" + summary.recordings[i].group + " (" + std::to_string(i + 1) + " of " +
         std::to_string(summary.recordings.size()) + ")";
}

std::string FileNameOf(const std::string& snirfPath) {
  return ValidUtf8(Utf8Path(FsPath(snirfPath).filename()));  // names are bytes
}

}  // namespace

std::vector<Plan> PlansOf(const std::string& snirfPath) {
  const SnirfSummary summary = ReadSnirfSummary(snirfPath, SignalColumns(kPictureLayout));
  std::vector<Plan> plans;
  for (size_t i = 0; i < summary.recordings.size(); ++i)
    plans.push_back(MakePlan(summary.recordings[i], TitleOf(FileNameOf(snirfPath), summary, i)));
  return plans;
}

std::vector<std::string> DrawPictures(const std::string& snirfPath, const std::string& outputDir, PictureFormat format,
                                      const PictureCheck& check) {
  const SnirfSummary summary = ReadSnirfSummary(snirfPath, SignalColumns(kPictureLayout));
  std::vector<std::string> pictures;
  for (size_t i = 0; i < summary.recordings.size(); ++i)
    pictures.push_back(PicturePath(snirfPath, outputDir, i, summary.recordings[i].group, format));
  if (check)
    for (const std::string& picture : pictures) check(picture);
  for (size_t i = 0; i < summary.recordings.size(); ++i)
    RenderPlan(MakePlan(summary.recordings[i], TitleOf(FileNameOf(snirfPath), summary, i)), pictures[i], format);
  return pictures;
}

}  // namespace ordwell::look
