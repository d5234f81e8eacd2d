/*
 * Keeps one input file in a temporary folder named after the process id, so processes running side
 * by side do not overwrite each other's files.
 */
#include "fuzz/ScratchFile.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace fuzz {

ScratchFile::ScratchFile(const std::filesystem::path& relative)
    : folder_(std::filesystem::temp_directory_path() / ("stickblast-fuzz-" + std::to_string(::getpid()))),
      file_(folder_ / relative) {}

ScratchFile::~ScratchFile() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const std::filesystem::path& ScratchFile::Write(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    std::filesystem::create_directories(file_.parent_path());
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so the check below also catches errors that appear only then.
    out.close();
    if (!out) throw std::runtime_error(file_.string() + ": cannot write the fuzz input");
    return file_;
}

}  // namespace fuzz
