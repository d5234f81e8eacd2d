#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/data/FieldLayerWriter.h"
#include "engine/data/FieldPath.h"

namespace engine {

// Finds the references declared `field::Required()` that a file leaves empty, once every layer of a component
// (its template's values, then each override) has been written over a default-made copy of it, or once an
// asset is read.
class RequiredLinks : public FieldLayerWriter {
  public:
    // The required links of `target` left empty by `layers`, as field names ("main", "waves[1].target"): a
    // default-made component whose values end up written by the layers, or a loaded asset and no layers.
    template <class T>
    static std::vector<std::string> Missing(T& target, const std::vector<FieldLayer>& layers) {
        Written written;
        for (const FieldLayer& layer : layers) {
            RequiredLinks pass(layer, written, nullptr);
            target.Fields(pass);
        }
        std::vector<std::string> missing;
        const FieldLayer none;
        RequiredLinks report(none, written, &missing);
        target.Fields(report);
        return missing;
    }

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
