#pragma once
// The pictures of one SNIRF file: one per /nirs group, named after the file.
#include <string>
#include <vector>

#include "look/render.h"

namespace ordwell::look {

// The picture of the `group`-th recording (from 0) of `snirfPath`: NAME.png for the
// first, NAME_<group>.png for the others, in `outputDir` or (when empty) beside the file.
std::string PicturePath(const std::string& snirfPath, const std::string& outputDir, size_t index,
                        const std::string& group, PictureFormat format);

// Reads the file once and draws every recording in it; returns the pictures' paths.
// Throws a message naming the file when it cannot be read or a picture not written.
std::vector<std::string> DrawPictures(const std::string& snirfPath, const std::string& outputDir, PictureFormat format);

}  // namespace ordwell::look
