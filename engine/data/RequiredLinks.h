#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/FieldLayerWriter.h"
#include "engine/data/FieldPath.h"

namespace engine {

class Component;

// Finds the references declared `field::Required()` that a file leaves empty, once every layer of a component
// (its template's values, then each override) has been written over a default-made copy of it.
class RequiredLinks : public FieldLayerWriter {
  public:
    // The required links of `prototype` left empty by `layers`, as field names ("main", "waves[1].target").
    // `prototype` is default-made; its values end up written by the layers.
    static std::vector<std::string> Missing(Component& prototype, const std::vector<FieldLayer>& layers);

    void Reference(std::string_view name, const RefSlot& slot) override;
    void ReferenceList(std::string_view name, const RefListSlot& slot) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { path_.Leave(); }
    std::size_t BeginRecordList(std::string_view name, std::size_t size) override;
    void BeginRecordItem(std::size_t index) override { path_.EnterItem(index); }
    void EndRecordItem() override { path_.Leave(); }
    void EndRecordList() override { path_.Leave(); }

  private:
    // Whether each reference, by field name, was last written set; links no layer wrote keep their default.
    using Written = std::map<std::string, bool, std::less<>>;

    // Reads one layer into `written`; with `missing`, lists the required links left empty as well.
    RequiredLinks(const FieldLayer& layer, Written& written, std::vector<std::string>* missing);
    // Whether the link `field` ends up set; `byDefault` when no layer writes it.
    bool Linked(const std::string& field, bool byDefault) const;
    void ReportIfEmpty(const std::string& field, bool byDefault);

    Written* written_;
    std::vector<std::string>* missing_;
    FieldPath path_;
};

}  // namespace engine
