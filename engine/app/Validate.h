#pragma once
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace zorvel
{
/// One thing wrong with a scene of the build list: where it is and what is wrong.
struct ValidateProblem
{
    std::string scene;   ///< the build list's name of the scene
    std::string place;   ///< object path and Component.field, or the loader's own location
    std::string problem; ///< what is wrong, in words
};

/// A list field of a component type that the game indexes up to a known point.
struct LengthRule
{
    const char* type;  ///< registered component type name
    const char* field; ///< list field name
    int minLength;     ///< the game reads indices 0 .. minLength - 1
    /// The indices that must hold an object; empty: every index below minLength. Sets with slots
    /// the game never touches may leave those empty.
    std::vector<int> usedSlots;
};

/// Public reference fields the game tests before use, so a scene may leave them empty.
struct OptionalRef
{
    const char* type;
    const char* field;
};

/// A game component the shipped scenes may leave placed nowhere, and why.
struct UnplacedComponent
{
    const char* type;
    const char* reason;
};

/// A list field whose entries are the objects of certain level indices (a level controller's groups,
/// a rescue set): everything inside an entry belongs to those levels. `levels` empty: entry i is
/// level index i.
struct LevelRule
{
    const char* type;
    const char* field;
    std::vector<int> levels;
};

/// The rules the validator applies; data, so a new indexed field is one more row.
const std::vector<LengthRule>& validateLengthRules();
const std::vector<OptionalRef>& validateOptionalRefs();
const std::vector<UnplacedComponent>& validateUnplaced();
const std::vector<LevelRule>& validateLevelRules();

/// Where the scenes of the build list place one game component type.
struct Placement
{
    std::string type;
    /// Scene name to level indices placing it there; in a scene without level groups, or outside
    /// them, the set holds -1 (every level, or the scene as a whole).
    std::map<std::string, std::set<int>> scenes;
    /// Derived types whose placements count for this one (a base type placed through them).
    std::set<std::string> through;
};

/// Every registered game component (engine types left out) with where it is placed, by name.
std::vector<Placement> placementReport(std::vector<ValidateProblem>* loadProblems = nullptr);

/// Checks every scene of the loaded build list: files that do not load (with every unresolved
/// object path found in them, not just the first), empty required references, and lists shorter
/// than the indices the game uses. Rules only apply to component types that are registered.
std::vector<ValidateProblem> validateBuildList();

/// Checks one scene file; `scene` names it in the problems.
std::vector<ValidateProblem> validateSceneFile(const std::string& scene, const std::filesystem::path& file);

/// `zorvel --validate`: prints every problem as "SCENE: PLACE: PROBLEM" and a closing count line;
/// 0 when nothing is wrong, 1 otherwise. With `coverage` it then lists every game component with the
/// scenes and level indices that place it, and also fails when one is placed nowhere that is not
/// in the list of `validateUnplaced()`.
int runValidate(std::ostream& out, bool coverage = false);
} // namespace zorvel
