#pragma once
// The pictures of one SNIRF file: one per /nirs group, named after the file.
#include <functional>
#include <string>
#include <vector>

#include "look/render.h"

namespace ordwell::look {

// The picture of the `group`-th recording (from 0) of `snirfPath`: NAME.png for the
// first, NAME_<group>.png for the others, in `outputDir` or (when empty) beside the file.
std::string PicturePath(const std::string& snirfPath, const std::string& outputDir, size_t index,
                        const std::string& group, PictureFormat format);

// The plans of every recording in the file, titled as its pictures are. Throws a
// message naming the file when it cannot be read.
std::vector<Plan> PlansOf(const std::string& snirfPath);

// Reads the file once and draws every recording in it; returns the pictures' paths.
// Throws a message naming the file when it cannot be read or a picture not written.
// `check` sees every picture's path before any is written, and may refuse by throwing.
using PictureCheck = std::function<void(const std::string& picture)>;
std::vector<std::string> DrawPictures(const std::string& snirfPath, const std::string& outputDir, PictureFormat format,
                                      const PictureCheck& check = {});

}  // namespace ordwell::look
