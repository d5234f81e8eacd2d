#pragma once

#include <string>

namespace engine {

class FieldVisitor;

// A shared, named data asset (level list, player profile, material, sound event...). Assets are loaded once
// per run and referenced from scene and template fields by name; they are never copied per scene.
class Asset {
  public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    virtual void Fields(FieldVisitor&) {}

  private:
    std::string name_;
};

}  // namespace engine
