#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Registry.h"

namespace zorvel
{
/// Data files under assets/, found by kind and name: an asset type A declares
///   static constexpr const char* folder;     // "sounds"
///   static constexpr const char* extension;  // ".wav"
///   static std::shared_ptr<A> loadFile(const std::filesystem::path&, std::string& err);
/// Loaded assets are cached by name for the whole run.
class Assets
{
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();
    static std::filesystem::path pathOf(const char* folder, const std::string& name, const char* extension);

    template <class A> static std::shared_ptr<const A> load(const std::string& name, std::string& err)
    {
        auto& cache = cacheOf<A>();
        if (auto it = cache.find(name); it != cache.end())
            return it->second;
        const auto path = pathOf(A::folder, name, A::extension);
        if (name.empty() || name.find("..") != std::string::npos)
        {
            err = "bad asset name \"" + name + "\"";
            return nullptr;
        }
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
        {
            err = "no asset \"" + name + "\" (" + path.string() + ")";
            return nullptr;
        }
        std::shared_ptr<const A> a = A::loadFile(path, err);
        if (!a)
        {
            err = path.string() + ": " + err;
            return nullptr;
        }
        cache[name] = a;
        return a;
    }
    /// An asset made in code (tests, generated content), found by name like a file.
    template <class A> static void put(const std::string& name, std::shared_ptr<const A> a) { cacheOf<A>()[name] = a; }

private:
    template <class A> static std::map<std::string, std::shared_ptr<const A>>& cacheOf()
    {
        static std::map<std::string, std::shared_ptr<const A>> c;
        return c;
    }
};

/// A field that names an asset; it loads when the scene loads and fails the load when missing.
template <class A> struct AssetRef
{
    std::string name;
    std::shared_ptr<const A> ptr;
    const A* get() const { return ptr.get(); }
    const A* operator->() const { return ptr.get(); }
    explicit operator bool() const { return static_cast<bool>(ptr); }
};

namespace detail
{
/// An asset field's scene-file value: its name, or "" for null (no asset).
bool assetNameFromJson(const Json& j, std::string& name, std::string& err);
} // namespace detail

template <class A> struct Codec<AssetRef<A>>
{
    static std::string kind() { return "asset"; }
    static Value toValue(const AssetRef<A>& a) { return a.ptr ? Value(a.name) : Value(); }
    static bool set(const std::string& name, AssetRef<A>& out, std::string& err)
    {
        if (name.empty())
        {
            out = {};
            return true;
        }
        auto p = Assets::load<A>(name, err);
        if (!p)
            return false;
        out.name = name;
        out.ptr = p;
        return true;
    }
    static bool fromValue(const Value& v, AssetRef<A>& out, std::string& err)
    {
        if (v.isNull())
        {
            out = {};
            return true;
        }
        if (!v.isText())
        {
            err = "expected an asset name, got " + v.kindName();
            return false;
        }
        return set(v.asText(), out, err);
    }
    static bool fromJson(const Json& j, AssetRef<A>& out, LoadContext&, std::string& err)
    {
        std::string name;
        return detail::assetNameFromJson(j, name, err) && set(name, out, err);
    }
};

namespace detail
{
/// An asset is shared, not owned: a copy names the same one.
template <class A> struct PlainCopy<AssetRef<A>> : std::true_type
{
};
} // namespace detail
} // namespace zorvel
