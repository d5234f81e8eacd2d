#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class ProblemList;
class SceneObject;

// Rules a game adds about how the objects of a level belong together, beyond what each file states on its
// own (a component that needs a manager somewhere in the scene, a part that needs a body). Checking a level
// file makes its objects in a scratch scene, none of them woken, and runs every rule over them; a rule reports
// each problem with the object's path.
class SceneRules {
  public:
    using Rule = std::function<void(const std::vector<SceneObject*>& objects, ProblemList& problems)>;

    // Adds the rule under `name`, replacing a rule of that name (registration may run more than once).
    static void Add(const std::string& name, Rule rule);
    static bool empty();
    // Runs every rule, in the order they were first added, over `objects` (a scene's objects in tree order).
    static void Check(const std::vector<SceneObject*>& objects, ProblemList& problems);
    // A problem of `object`: "<file>: object "<path>": <problem>".
    static void Report(ProblemList& problems, const SceneObject& object, const std::string& problem);
};

}  // namespace engine
