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

void TraceWriter::Event(std::string_view name, const std::string& argsJson, std::size_t subscribers) {
    ++events_;
    if (subscribers == 0) {
        auto it = unheard_.find(name);
        if (it == unheard_.end()) it = unheard_.emplace(std::string(name), 0).first;
        ++it->second;
    }
    if (writing_)
        Line("\"event\":" + engine::JsonString(name) + ",\"args\":" + argsJson +
             ",\"subscribers\":" + std::to_string(subscribers));
}

void TraceWriter::Milestone(std::string_view name, std::string_view detail) {
    if (writing_) Line("\"milestone\":" + engine::JsonString(name) + ",\"detail\":" + engine::JsonString(detail));
}

void TraceWriter::Line(const std::string& body) {
    out_ << "{\"t\":" << engine::TraceValue(t_) << ",\"frame\":" << frame_ << "," << body << "}\n";
}

}  // namespace app
