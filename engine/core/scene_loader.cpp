/*
 * Turns parsed JSON into scene objects in three phases: build everything inactive, resolve the
 * references deferred while fields were read, then activate. BuildObject creates an object,
 * through a template when one is named, and Build fills it in and returns to BuildObject for new
 * children. One BuildState runs through this recursion, while LoadContext holds the current file
 * and the starting point for reference paths, both swapped inside a template. If building or
 * resolving throws, what was built is destroyed and the error passes on.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {
namespace {

struct Pending {
    Ref<SceneObject> object;
    bool active;
};

// Far deeper than any authored hierarchy, and shallow enough that the recursion that builds it
// stays a small part of the stack.
constexpr int kMaxObjectDepth = 100;

struct BuildState {
    std::vector<Pending> pending;
    std::vector<std::string> templates;  // the templates being built, outermost first
    int objectDepth = 0;
};

void Build(const Json& j, SceneObject& object, LoadContext& ctx, BuildState& state);

const char* const kObjectKeys[] = {"name",  "active",     "position", "rotation",
                                   "scale", "components", "children", "template"};

void NoteUnknownKeys(const Json& j, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key.rfind("//", 0) == 0) continue;  // comments
        bool known = false;
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) {
            FieldScope scope(ctx, key);
            ctx.unknownFields.push_back(ctx.fieldPrefix);
        }
    }
}

std::string ReadName(const Json& j, LoadContext& ctx) {
    std::string name;
    if (auto it = j.find("name"); it != j.end()) WithField(ctx, "name", [&] { ReadField(*it, name, ctx); });
    return name;
}

SceneObject& CreateUnder(SceneObject* parent, Scene& scene, const std::string& name) {
    if (parent) return parent->CreateChild(name);
    return scene.CreateRoot(name);
}

// Sets just the parts that are present, so an object laid over a template keeps the template's
// values for the rest.
void ApplyTransform(const Json& j, SceneObject& o, LoadContext& ctx) {
    if (auto it = j.find("position"); it != j.end()) {
        glm::vec3 p;
        WithField(ctx, "position", [&] { ReadField(*it, p, ctx); });
        o.SetLocalPosition(p);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        glm::quat r;
        WithField(ctx, "rotation", [&] { ReadField(*it, r, ctx); });
        o.SetLocalRotation(r);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        glm::vec3 s;
        WithField(ctx, "scale", [&] {
            // A single number scales evenly: 2 becomes (2, 2, 2).
            if (it->is_number()) {
                float uniform;
                ReadField(*it, uniform, ctx);
                s = glm::vec3(uniform);
            } else {
                ReadField(*it, s, ctx);
            }
        });
        o.SetLocalScale(s);
    }
}

// Makes one object from a model file, from a JSON template, or from scratch. In the first two
// cases a further Build applies the keys of `j` over the result, so its transform and component
// fields override the template's.
SceneObject& BuildObject(const Json& j, SceneObject* parent, Scene& scene, LoadContext& ctx,
                         BuildState& state) {
    if (!j.is_object()) ThrowFieldError("expected an object, found " + JsonKind(j));
    std::string name = ReadName(j, ctx);
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string())
            WithField(ctx, "template", [] { ThrowFieldError("\"template\" must be an address"); });
        std::string address = it->get<std::string>();
        // The length test comes first because size() - 5 would wrap around for a shorter address.
        // The match is case-sensitive, so "chair.JSON" counts as a model file.
        if (address.size() < 5 || address.compare(address.size() - 5, 5, ".json") != 0) {
            // A model file: built by its loader, then configured by the rest of this object.
            SceneObject* model = ctx.instantiate ? ctx.instantiate(address, scene, parent) : nullptr;
            if (!model) ThrowFieldError("cannot build template \"" + address + "\"");
            if (!name.empty()) model->SetName(name);
            Build(j, *model, ctx, state);
            return *model;
        }
        // Only templates still being built are listed, so using one twice side by side is fine.
        // With a.json and b.json open, meeting a.json again reports "a.json -> b.json -> a.json".
        for (const std::string& outer : state.templates) {
            if (outer != address) continue;
            std::string chain;
            for (const std::string& t : state.templates) chain += t + " -> ";
            ThrowFieldError("templates include each other: " + chain + address);
        }
        // The document must stay valid through the nested build, which may load further templates
        // while it is being read.
        const Json* tmpl = ctx.loadJson ? ctx.loadJson(address) : nullptr;
        if (!tmpl) ThrowFieldError("missing template \"" + address + "\"");
        std::string outerFile = ctx.file;
        SceneObject* outerRoot = ctx.root;
        Scene* outerScene = ctx.scene;
        // Inside the template, paths start at the template's own root.
        ctx.file = address;
        // With both null, the next object created from scratch becomes the root for paths.
        // References copy these values when they are deferred, so restoring them afterwards does
        // not disturb references read inside the template.
        ctx.root = nullptr;
        ctx.scene = nullptr;
        state.templates.push_back(address);
        SceneObject* built = nullptr;
        WithField(ctx, "template", [&] { built = &BuildObject(*tmpl, parent, scene, ctx, state); });
        state.templates.pop_back();
        ctx.file = outerFile;
        ctx.root = outerRoot;
        ctx.scene = outerScene;
        if (!name.empty()) built->SetName(name);
        Build(j, *built, ctx, state);
        return *built;
    }
    SceneObject& object = CreateUnder(parent, scene, name.empty() ? "Object" : name);
    if (!ctx.root && !ctx.scene) ctx.root = &object;  // the root of a template
    Build(j, object, ctx, state);
    return object;
}

// Works on a new object or on one that came from a template. Components added here run no
// callbacks yet, because the object has been made inactive first.
void Build(const Json& j, SceneObject& object, LoadContext& ctx, BuildState& state) {
    // Inactive while building; activated once everything is in place. Listed before anything
    // can fail, so a failed load destroys it with the rest.
    object.SetActive(false);
    size_t entry = state.pending.size();
    state.pending.push_back({Ref<SceneObject>(object), true});
    NoteUnknownKeys(j, ctx);
    if (auto it = j.find("active"); it != j.end())
        WithField(ctx, "active", [&] { ReadField(*it, state.pending[entry].active, ctx); });
    ApplyTransform(j, object, ctx);
    if (auto it = j.find("components"); it != j.end()) {
        WithField(ctx, "components", [&] {
            if (!it->is_array()) ThrowFieldError("expected a list, found " + JsonKind(*it));
            for (size_t i = 0; i < it->size(); ++i) {
                WithField(ctx, "[" + std::to_string(i) + "]", [&] {
                    const Json& cj = (*it)[i];
                    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                        ThrowFieldError("a component needs a \"type\"");
                    std::string typeName = cj["type"].get<std::string>();
                    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
                    if (!type) ThrowFieldError("unknown type \"" + typeName + "\"");
                    // AddComponentOfType casts without checking, so the kind must be settled here.
                    if (!type->IsKindOf(Component::StaticType()))
                        ThrowFieldError("type \"" + typeName + "\" is not a component");
                    // A template's component of the same type is configured, not duplicated.
                    Component* component = nullptr;
                    // "merge": false forces a second component of the same type. Otherwise a match
                    // needs the exact type, not a derived one, and the last match is used;
                    // components added by earlier entries of this same list count too.
                    bool merge = true;
                    if (auto m = cj.find("merge"); m != cj.end())
                        WithField(ctx, "merge", [&] { ReadField(*m, merge, ctx); });
                    if (merge) {
                        for (auto& existing : object.Components())
                            if (&existing->GetType() == type) component = existing.get();
                    }
                    if (!component) {
                        if (!type->factory)
                            ThrowFieldError("type \"" + typeName + "\" cannot be created from data");
                        component = &object.AddComponentOfType(*type);
                    }
                    Json fields = cj;
                    fields.erase("merge");
                    ApplyFields(*component, fields, ctx);
                });
            }
        });
    }
    if (auto it = j.find("children"); it != j.end()) {
        WithField(ctx, "children", [&] {
            if (!it->is_array()) ThrowFieldError("expected a list, found " + JsonKind(*it));
            // The depth carries on through templates because they share the state. A top-level
            // object is at depth 0; one at depth 99 may still have children, while one at depth
            // 100 fails on any "children" list, even an empty one.
            if (state.objectDepth >= kMaxObjectDepth)
                ThrowFieldError("objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
            ++state.objectDepth;
            for (size_t i = 0; i < it->size(); ++i) {
                WithField(ctx, "[" + std::to_string(i) + "]", [&] {
                    const Json& child = (*it)[i];
                    // A child named like an existing one (from a template) is configured in place.
                    std::string childName = child.is_object() ? ReadName(child, ctx) : "";
                    // A child with its own template is always built anew. Two plain entries named
                    // "Leg" in one list give one object, the second configuring the first.
                    SceneObject* existing =
                        childName.empty() || child.contains("template") ? nullptr : object.Find(childName);
                    // Find treats "/" in a name as a path, so "a/b" could return a grandchild;
                    // only a direct child counts.
                    if (existing && existing->Parent() == &object) {
                        Build(child, *existing, ctx, state);
                    } else {
                        Scene& scene = *object.GetScene();
                        BuildObject(child, &object, scene, ctx, state);
                    }
                });
            }
            --state.objectDepth;
        });
    }
}

// Under a root that is still inactive, the first pass only records activeSelf, and callbacks start
// when the second pass reaches the root. An instance placed under an active parent has no root in
// the list, so its callbacks start in the first pass.
void Activate(std::vector<Pending>& pending) {
    // Parents before children: activate from the last-set state, roots last.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (SceneObject* o = it->object.Get(); o && o->Parent() && it->active) o->SetActive(true);
    for (auto& p : pending)
        if (SceneObject* o = p.object.Get(); o && !o->Parent() && p.active) o->SetActive(true);
}

// Destroying the roots takes their descendants along, so the other entries can be skipped.
void DestroyBuilt(std::vector<Pending>& pending) {
    for (auto& p : pending)
        if (SceneObject* o = p.object.Get(); o && !o->Parent()) o->GetWorld().DestroyImmediate(*o);
}

}  // namespace

// A leading "/" takes the first hit among the loaded scenes; other paths start at the root if
// there is one, else at the scene. From a root the path leaves out the root's own name: "Leg"
// below "Chair", but "Chair/Leg" from a scene.
SceneObject* ResolveObjectPath(SceneObject* root, Scene* scene, const std::string& path) {
    if (path == "." && root) return root;
    if (!path.empty() && path[0] == '/') {
        World* world = World::Current();
        if (!world) return nullptr;
        for (Scene* scene : world->LoadedScenes())
            if (SceneObject* o = scene->Find(path.substr(1))) return o;
        return nullptr;
    }
    if (root) return root->Find(path);
    if (scene) return scene->Find(path);
    return nullptr;
}

void SceneLoader::LoadScene(const Json& sceneJson, Scene& scene, LoadContext& ctx,
                            const std::function<void()>& beforeActivate) {
    if (!sceneJson.is_object() || !sceneJson.contains("objects"))
        ThrowFieldError("a scene needs an \"objects\" list");
    const Json& objects = sceneJson["objects"];
    BuildState state;
    ctx.scene = &scene;
    try {
        WithField(ctx, "objects", [&] {
            if (!objects.is_array()) ThrowFieldError("expected a list, found " + JsonKind(objects));
            for (size_t i = 0; i < objects.size(); ++i) {
                WithField(ctx, "[" + std::to_string(i) + "]", [&] {
                    ctx.root = nullptr;
                    BuildObject(objects[i], nullptr, scene, ctx, state);
                });
            }
        });
        ctx.root = nullptr;
        // Runs once all objects exist, so a reference may point to one listed later in the file.
        ctx.RunDeferred();
    } catch (...) {
        DestroyBuilt(state.pending);
        throw;
    }
    if (beforeActivate) beforeActivate();
    Activate(state.pending);
}

SceneObject& SceneLoader::Instantiate(const Json& objectJson, SceneObject* parent, Scene& scene,
                                      LoadContext& ctx) {
    BuildState state;
    if (!ctx.file.empty()) state.templates.push_back(ctx.file);  // a template that includes itself
    ctx.scene = nullptr;
    ctx.root = nullptr;
    SceneObject* built = nullptr;
    try {
        // Built as a scene root even when a parent is given, because DestroyBuilt finds only
        // objects without a parent.
        built = &BuildObject(objectJson, nullptr, scene, ctx, state);
        ctx.RunDeferred();
    } catch (...) {
        DestroyBuilt(state.pending);
        throw;
    }
    // Keeps the local values, so the position in the data is relative to the parent. The object is
    // still inactive, so the move wakes nothing.
    if (parent) built->SetParent(parent, false);
    Activate(state.pending);
    return *built;
}

}  // namespace eng
