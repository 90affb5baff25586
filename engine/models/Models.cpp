/*
 * Turns model files into plain engine data through Assimp. One loader flattens the node tree into
 * a parent-first bone list and turns animations into tracks that point into it by index; the other
 * takes the first mesh with bones and builds its vertices, joint weights and triangles. Both read
 * through the same helper and return false with a reason in err. The mesh names its joints instead
 * of indexing the rig, so the two results can only be matched by bone name.
 */
#include "engine/models/Models.h"

#include <algorithm>
#include <functional>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace zorvel
{
namespace
{
glm::mat4 toGlm(const aiMatrix4x4& m)
{
    // Assimp keeps rows; glm keeps columns.
    glm::mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[c][r] = m[r][c];
    return out;
}

glm::quat toGlm(const aiQuaternion& q)
{
    return glm::quat(q.w, q.x, q.y, q.z);
}

const aiScene* read(Assimp::Importer& importer, const std::filesystem::path& path, std::string& err)
{
    // No post-processing is asked for, so faces arrive untriangulated and weights unlimited, and
    // the loaders check both. The scene belongs to the importer, which must outlive every use of
    // it.
    const aiScene* scene = importer.ReadFile(path.string(), 0);
    if (!scene)
        err = importer.GetErrorString();
    return scene;
}
} // namespace

bool loadRigFile(const std::filesystem::path& path, RigData& out, std::string& err)
{
    // Counted before the read, so a file that fails to load counts too.
    ++ModelFilesRead::rigs;
    Assimp::Importer importer;
    const aiScene* scene = read(importer, path, err);
    if (!scene)
        return false;
    // Cleared only once the file has been read: a failed read leaves out as it was, while a later
    // failure leaves it partly filled.
    out = {};
    std::function<void(const aiNode*, int)> walk = [&](const aiNode* n, int parent)
    {
        RigBone b;
        b.name = n->mName.C_Str();
        b.parent = parent;
        aiVector3D s, t;
        aiQuaternion r;
        n->mTransformation.Decompose(s, r, t);
        b.translation = {t.x, t.y, t.z};
        b.rotation = toGlm(r);
        b.scale = {s.x, s.y, s.z};
        // The index is taken before the push and handed to the children as their parent. A root
        // with children A and B, where A has a child C, comes out as root 0, A 1, C 2, B 3.
        const int self = static_cast<int>(out.bones.size());
        out.bones.push_back(std::move(b));
        for (unsigned i = 0; i < n->mNumChildren; ++i)
            walk(n->mChildren[i], self);
    };
    if (scene->mRootNode)
        walk(scene->mRootNode, -1);
    // A lone root node is not a skeleton, so at least two nodes are needed.
    if (out.bones.size() < 2)
    {
        err = "no bones";
        return false;
    }
    auto boneOf = [&](const aiString& name)
    {
        // When two nodes share a name, the first in walk order wins.
        for (std::size_t i = 0; i < out.bones.size(); ++i)
            if (out.bones[i].name == name.C_Str())
                return static_cast<int>(i);
        return -1;
    };
    for (unsigned a = 0; a < scene->mNumAnimations; ++a)
    {
        const aiAnimation* anim = scene->mAnimations[a];
        RigClip clip;
        clip.name = anim->mName.C_Str();
        // Key times are divided by this, so a key at tick 30 of 60 becomes 0.5. A clip without a
        // duration divides by 1 instead of 0.
        const double length = anim->mDuration > 0.0 ? anim->mDuration : 1.0;
        for (unsigned c = 0; c < anim->mNumChannels; ++c)
        {
            const aiNodeAnim* ch = anim->mChannels[c];
            RigTrack tr;
            tr.bone = boneOf(ch->mNodeName);
            if (tr.bone < 0)
            {
                err = "clip \"" + clip.name + "\" moves \"" + ch->mNodeName.C_Str() + "\", which is no bone";
                return false;
            }
            for (unsigned k = 0; k < ch->mNumRotationKeys; ++k)
            {
                tr.rotationTimes.push_back(static_cast<float>(ch->mRotationKeys[k].mTime / length));
                tr.rotations.push_back(toGlm(ch->mRotationKeys[k].mValue));
            }
            for (unsigned k = 0; k < ch->mNumPositionKeys; ++k)
            {
                const aiVector3D& v = ch->mPositionKeys[k].mValue;
                tr.positionTimes.push_back(static_cast<float>(ch->mPositionKeys[k].mTime / length));
                tr.positions.emplace_back(v.x, v.y, v.z);
            }
            clip.tracks.push_back(std::move(tr));
        }
        out.clips.push_back(std::move(clip));
    }
    return true;
}

bool loadSkinnedModelFile(const std::filesystem::path& path, SkinnedModelData& out, std::string& err)
{
    ++ModelFilesRead::meshes;
    Assimp::Importer importer;
    const aiScene* scene = read(importer, path, err);
    if (!scene)
        return false;
    const aiMesh* mesh = nullptr;
    for (unsigned i = 0; i < scene->mNumMeshes && !mesh; ++i)
        if (scene->mMeshes[i]->HasBones())
            mesh = scene->mMeshes[i];
    if (!mesh)
    {
        err = "no skinned mesh";
        return false;
    }
    out = {};
    out.vertices.resize(mesh->mNumVertices);
    for (unsigned v = 0; v < mesh->mNumVertices; ++v)
    {
        const aiVector3D& p = mesh->mVertices[v];
        out.vertices[v].position = {p.x, p.y, p.z};
        // Without vertex colours the vertex keeps its default opaque white.
        if (mesh->HasVertexColors(0))
        {
            const aiColor4D& c = mesh->mColors[0][v];
            out.vertices[v].color = {c.r, c.g, c.b, c.a};
        }
    }
    // How many of its four joint slots each vertex has filled so far.
    std::vector<int> used(mesh->mNumVertices, 0);
    for (unsigned b = 0; b < mesh->mNumBones; ++b)
    {
        const aiBone* bone = mesh->mBones[b];
        out.joints.emplace_back(bone->mName.C_Str());
        out.inverseBind.push_back(toGlm(bone->mOffsetMatrix));
        for (unsigned w = 0; w < bone->mNumWeights; ++w)
        {
            const aiVertexWeight& vw = bone->mWeights[w];
            // Zero weights are skipped so that they don't use up one of the four slots.
            if (vw.mVertexId >= mesh->mNumVertices || vw.mWeight <= 0.0f)
                continue;
            int& n = used[vw.mVertexId];
            if (n >= 4)
            {
                err = "vertex " + std::to_string(vw.mVertexId) + " is moved by more than four bones";
                return false;
            }
            out.vertices[vw.mVertexId].joints[n] = static_cast<float>(b);
            out.vertices[vw.mVertexId].weights[n] = vw.mWeight;
            ++n;
        }
    }
    // Weights are scaled to sum to 1: 0.5 and 0.3 add up to 0.8 and become 0.625 and 0.375.
    for (SkinnedVertex& v : out.vertices)
    {
        const float sum = v.weights.x + v.weights.y + v.weights.z + v.weights.w;
        if (sum > 1e-6f)
            v.weights /= sum;
        else
            v.weights = {1.0f, 0.0f, 0.0f, 0.0f}; // an unweighted vertex stays with the first bone
    }
    out.indices.reserve(mesh->mNumFaces * 3);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f)
    {
        const aiFace& face = mesh->mFaces[f];
        // Points, lines and larger polygons are left out, since the index list holds whole
        // triangles only.
        if (face.mNumIndices != 3)
            continue;
        out.indices.insert(out.indices.end(), face.mIndices, face.mIndices + 3);
    }
    return true;
}
} // namespace zorvel
