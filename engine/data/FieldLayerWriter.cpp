/*
 * Replays a prepared layer onto an object by counting field visits: an entry applies when its
 * index equals the current visit number. Entries must be in ascending index order, and fields must
 * be visited in the order used when the layer was made.
 */
#include "engine/data/FieldLayerWriter.h"

namespace engine {

const PreparedValue* FieldLayerWriter::Next() {
    const std::uint32_t visit = visit_++;
    if (next_ < layer_->size() && (*layer_)[next_].index == visit) return &(*layer_)[next_++].value;
    return nullptr;
}

void FieldLayerWriter::Reference(std::string_view, const RefSlot& slot) {
    if (const PreparedValue* p = Next()) slot.set((*resolve_)(std::get<PreparedRef>(*p)));
}

void FieldLayerWriter::ReferenceList(std::string_view, const RefListSlot& slot) {
    const PreparedValue* p = Next();
    if (!p) return;
    const auto& refs = std::get<std::vector<PreparedRef>>(*p);
    slot.resize(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i) slot.set(i, (*resolve_)(refs[i]));
}

bool FieldLayerWriter::BeginRecord(std::string_view) {
    // A record has no value to write, but its visit must be counted or later indexes would shift.
    Next();
    return true;
}

std::size_t FieldLayerWriter::BeginRecordList(std::string_view, std::size_t size) {
    const PreparedValue* p = Next();
    return p ? std::get<RecordCount>(*p).count : size;
}

}  // namespace engine
