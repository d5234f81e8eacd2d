#include "engine/data/SceneRules.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/ProblemList.h"

namespace engine {
namespace {

std::vector<std::pair<std::string, SceneRules::Rule>>& Rules() {
    static std::vector<std::pair<std::string, SceneRules::Rule>> rules;
    return rules;
}

}  // namespace

void SceneRules::Add(const std::string& name, Rule rule) {
    for (auto& [existing, r] : Rules()) {
        if (existing != name) continue;
        r = std::move(rule);
        return;
    }
    Rules().emplace_back(name, std::move(rule));
}

bool SceneRules::empty() {
    return Rules().empty();
}

void SceneRules::Check(const std::vector<SceneObject*>& objects, ProblemList& problems) {
    for (const auto& [name, rule] : Rules()) rule(objects, problems);
}

void SceneRules::Report(ProblemList& problems, const SceneObject& object, const std::string& problem) {
    problems.Add("", "object \"" + object.Path() + "\": " + problem);
}

}  // namespace engine
