#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zorvel
{
// Character files (glTF 2.0 under assets/models) as plain data. The file library stays inside this
// folder's sources: the rest of the engine sees these structures only.

struct RigBone
{
    std::string name;
    int parent = -1;             ///< index of the parent bone; -1 for the top
    glm::vec3 translation{0.0f}; ///< m from the parent at rest
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

/// Keys of one bone in one clip; times are normalised to the clip, 0 to 1.
struct RigTrack
{
    int bone = -1;
    std::vector<float> rotationTimes;
    std::vector<glm::quat> rotations;
    std::vector<float> positionTimes;
    std::vector<glm::vec3> positions; ///< the bone's translation from its parent
};

struct RigClip
{
    std::string name;
    std::vector<RigTrack> tracks;
};

/// A skeleton and its clips: what poses a character, with or without a window. Parents come
/// before their children.
struct RigData
{
    std::vector<RigBone> bones;
    std::vector<RigClip> clips;
};

/// Files read so far in this process, so tests can tell what a run loaded: a run without a window
/// reads rigs only.
struct ModelFilesRead
{
    static inline int rigs = 0;
    static inline int meshes = 0;
};

/// Reads a rig file: its node tree and animations. False with `err` when the file cannot be read
/// or holds no bones.
bool loadRigFile(const std::filesystem::path& path, RigData& out, std::string& err);

struct SkinnedVertex
{
    glm::vec3 position{0.0f}; ///< m, in the model's rest pose
    glm::vec4 color{1.0f};    ///< rgba; an alpha below 1 marks a part that glows
    glm::vec4 joints{0.0f};   ///< indices into SkinnedModelData::joints, as floats for the shader
    glm::vec4 weights{0.0f};  ///< summing to 1
};

/// A skinned mesh: its vertices in the rest pose and the bones that move them, by name, each with
/// the matrix that takes a rest-pose point into that bone's space.
struct SkinnedModelData
{
    std::vector<SkinnedVertex> vertices;
    std::vector<std::uint32_t> indices; ///< triangles
    std::vector<std::string> joints;
    std::vector<glm::mat4> inverseBind; ///< per joint
};

/// Reads the first skinned mesh of a model file. False with `err` when the file cannot be read, has
/// no mesh or a mesh with no bones, or a vertex is moved by more than four bones.
bool loadSkinnedModelFile(const std::filesystem::path& path, SkinnedModelData& out, std::string& err);
} // namespace zorvel
