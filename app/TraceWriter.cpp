#include "app/TraceWriter.h"

#include <stdexcept>

#include "engine/core/TraceValue.h"

namespace app {

TraceWriter::TraceWriter(const std::string& path) {
    if (path.empty()) return;
    out_.open(path, std::ios::trunc);
    if (!out_) throw std::runtime_error(path + ": cannot write the trace");
    writing_ = true;
}

void TraceWriter::Event(std::string_view name, const std::string& argsJson) {
    ++events_;
    Hash(name);
    Hash(argsJson);
    if (writing_) Line("\"event\":" + engine::JsonString(name) + ",\"args\":" + argsJson);
}

void TraceWriter::Milestone(std::string_view name, std::string_view detail) {
    if (writing_) Line("\"milestone\":" + engine::JsonString(name) + ",\"detail\":" + engine::JsonString(detail));
}

void TraceWriter::Hash(std::string_view bytes) {
    for (const char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash_ = (hash_ ^ 0xffu) * 1099511628211ull;  // a separator, so "ab"+"c" differs from "a"+"bc"
}

void TraceWriter::Line(const std::string& body) {
    out_ << "{\"t\":" << engine::TraceValue(t_) << ",\"frame\":" << frame_ << "," << body << "}\n";
}

}  // namespace app
