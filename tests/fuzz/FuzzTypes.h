// Types of the fuzz fixtures: one field of every kind a scene file or a script can reach, so every
// codec of the loader is a few bytes away from the corpus whatever component types the build has.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Registry.h"

namespace zorvel
{
enum class FuzzMode
{
    Off,
    Low,
    High
};
template <> struct EnumNames<FuzzMode>
{
    /// Numbered with a gap, so a number that names no value is close to one that does.
    static std::vector<std::pair<int, const char*>> entries() { return {{0, "Off"}, {1, "Low"}, {7, "High"}}; }
};

/// A plain record inside a component's field, as the level tables are.
struct FuzzEntry
{
    ZV_DATA(FuzzEntry)
public:
    int count = 0;              ///< any int
    std::string label;          ///< any text
    Ref<GameObject> target;     ///< an object path, resolved once every object of the file exists
    std::vector<float> weights; ///< a list inside a record
};

class FuzzFields : public Component
{
    ZV_COMPONENT(FuzzFields)
public:
    bool flag = false;                    ///< bool
    int count = 0;                        ///< int; a negative one fails the load in onLoaded
    std::uint8_t small = 0;               ///< an int that fits a byte
    float amount = 0.0f;                  ///< float
    std::string text;                     ///< text
    glm::vec3 offset{0.0f};               ///< vector
    glm::vec4 tint{1.0f};                 ///< colour
    FuzzMode mode = FuzzMode::Off;        ///< enum, by name or number
    Ref<GameObject> target;               ///< object path
    Ref<Camera> camera;                   ///< the camera on the object at a path
    std::vector<int> counts;              ///< list
    std::vector<Ref<GameObject>> targets; ///< list of object paths
    std::array<int, 3> fixed{};           ///< at most three items
    FuzzEntry entry;                      ///< record
    std::vector<FuzzEntry> entries;       ///< list of records
    int hidden = 0;                       ///< private: no scene file may set it
    /// Static values, which scripts reach without any object (`FuzzFields::table[1].weights[0]`)
    /// and scene files may not set.
    static inline int shared = 0;
    static inline std::vector<FuzzEntry> table{{1, "first", {}, {0.5f}}, {2, "second", {}, {1.0f, 2.0f}}};

    bool onLoaded(std::string& err) override;
};

/// Registers the build's component types and the fixture types above, once; false on a name clash.
bool registerFuzzTypes();
} // namespace zorvel
