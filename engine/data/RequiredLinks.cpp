#include "engine/data/RequiredLinks.h"

namespace engine {
namespace {

bool IsSet(const PreparedRef& ref) {
    return ref.internal() || ref.named != nullptr;
}

// References are recorded, never written, so nothing is ever resolved.
const FieldLayerWriter::Resolve kNoTargets = [](const PreparedRef&) -> const void* { return nullptr; };

}  // namespace

RequiredLinks::RequiredLinks(const FieldLayer& layer, Written& written, std::vector<std::string>* missing)
    : FieldLayerWriter(layer, kNoTargets), written_(&written), missing_(missing) {}

bool RequiredLinks::Linked(const std::string& field, bool byDefault) const {
    auto it = written_->find(field);
    return it == written_->end() ? byDefault : it->second;
}

void RequiredLinks::ReportIfEmpty(const std::string& field, bool byDefault) {
    if (missing_ && !Linked(field, byDefault)) missing_->push_back(field);
}

void RequiredLinks::Reference(std::string_view name, const RefSlot& slot) {
    const PreparedValue* p = Next();
    if (!rule().required) return;
    const std::string field = path_.Of(name);
    if (p) (*written_)[field] = IsSet(std::get<PreparedRef>(*p));
    ReportIfEmpty(field, slot.get() != nullptr);
}

void RequiredLinks::ReferenceList(std::string_view name, const RefListSlot& slot) {
    const PreparedValue* p = Next();
    if (!rule().required) return;
    const std::string field = path_.Of(name);
    if (p) {
        const auto& refs = std::get<std::vector<PreparedRef>>(*p);
        // The list takes the layer's length; its items stay as they were and are judged by `written_`.
        slot.resize(refs.size());
        for (std::size_t i = 0; i < refs.size(); ++i) (*written_)[field + FieldPath::Item(i)] = IsSet(refs[i]);
    }
    for (std::size_t i = 0; i < slot.size(); ++i) ReportIfEmpty(field + FieldPath::Item(i), slot.get(i) != nullptr);
}

bool RequiredLinks::BeginRecord(std::string_view name) {
    FieldLayerWriter::BeginRecord(name);
    path_.EnterRecord(name);
    return true;
}

std::size_t RequiredLinks::BeginRecordList(std::string_view name, std::size_t size) {
    const std::size_t count = FieldLayerWriter::BeginRecordList(name, size);
    path_.EnterList(name);
    return count;
}

}  // namespace engine
