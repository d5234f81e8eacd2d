/*
 * Counts and hashes events whether or not there is a file, and writes them as JSON lines when
 * there is one. SetClock has to come before the events of a frame, since each line takes the time
 * and frame last set.
 */
#include "app/TraceWriter.h"

#include "engine/core/TraceValue.h"

namespace app {

TraceWriter::TraceWriter(const std::string& path) {
    if (!path.empty()) out_ = std::make_unique<engine::OutputFile>(path);
}

void TraceWriter::Close() {
    if (out_) out_->Close();
    // Later events are still counted and hashed, but no longer written.
    out_.reset();
}

void TraceWriter::Event(std::string_view name, const std::string& argsJson, std::size_t subscribers) {
    ++events_;
    Hash(name);
    // The subscriber count stays out of the hash, so runs that differ only in it hash alike.
    Hash(argsJson);
    if (subscribers == 0) {
        // Looks up by view first, so a string is built only for a name's first unheard raise.
        auto it = unheard_.find(name);
        if (it == unheard_.end()) it = unheard_.emplace(std::string(name), 0).first;
        ++it->second;
    }
    if (out_)
        Line("\"event\":" + engine::JsonString(name) + ",\"args\":" + argsJson +
             ",\"subscribers\":" + std::to_string(subscribers));
}

void TraceWriter::Milestone(std::string_view name, std::string_view detail) {
    if (out_) Line("\"milestone\":" + engine::JsonString(name) + ",\"detail\":" + engine::JsonString(detail));
}

void TraceWriter::Hash(std::string_view bytes) {
    for (const char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash_ = (hash_ ^ 0xffu) * 1099511628211ull;  // a separator, so "ab"+"c" differs from "a"+"bc"
}

void TraceWriter::Line(const std::string& body) {
    // The body is the inside of an object, without braces, and the caller has checked that out_
    // exists.
    out_->Write("{\"t\":" + engine::TraceValue(t_) + ",\"frame\":" + std::to_string(frame_) + "," + body + "}\n");
}

}  // namespace app
