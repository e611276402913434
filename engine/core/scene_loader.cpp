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

void Build(const Json& j, SceneObject& object, LoadContext& ctx, std::vector<Pending>& pending, int depth);

SceneObject& CreateUnder(SceneObject* parent, Scene& scene, const std::string& name) {
    if (parent) return parent->CreateChild(name);
    return scene.CreateRoot(name);
}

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
        if (it->is_number()) {
            s = glm::vec3(it->get<float>());
        } else {
            WithField(ctx, "scale", [&] { ReadField(*it, s, ctx); });
        }
        o.SetLocalScale(s);
    }
}

SceneObject& BuildObject(const Json& j, SceneObject* parent, Scene& scene, LoadContext& ctx,
                         std::vector<Pending>& pending, int depth) {
    if (!j.is_object()) ThrowFieldError("expected an object, found " + JsonKind(j));
    if (depth > 32) ThrowFieldError("templates nest too deeply (a template that includes itself?)");
    std::string name = j.value("name", std::string());
    if (auto it = j.find("template"); it != j.end()) {
        if (!it->is_string()) ThrowFieldError("\"template\" must be an address");
        std::string address = it->get<std::string>();
        if (address.size() < 5 || address.compare(address.size() - 5, 5, ".json") != 0) {
            // A model file: built by its loader, then configured by the rest of this object.
            SceneObject* model = ctx.instantiate ? ctx.instantiate(address, scene, parent) : nullptr;
            if (!model) ThrowFieldError("cannot build template \"" + address + "\"");
            if (!name.empty()) model->SetName(name);
            Build(j, *model, ctx, pending, depth);
            return *model;
        }
        const Json* tmpl = ctx.loadJson ? ctx.loadJson(address) : nullptr;
        if (!tmpl) ThrowFieldError("missing template \"" + address + "\"");
        std::string outerFile = ctx.file;
        SceneObject* outerRoot = ctx.root;
        Scene* outerScene = ctx.scene;
        // Inside the template, paths start at the template's own root.
        ctx.file = address;
        ctx.root = nullptr;
        ctx.scene = nullptr;
        SceneObject* built = nullptr;
        WithField(ctx, "template", [&] {
            built = &BuildObject(*tmpl, parent, scene, ctx, pending, depth + 1);
        });
        ctx.file = outerFile;
        ctx.root = outerRoot;
        ctx.scene = outerScene;
        if (!name.empty()) built->SetName(name);
        Build(j, *built, ctx, pending, depth);
        return *built;
    }
    SceneObject& object = CreateUnder(parent, scene, name.empty() ? "Object" : name);
    if (!ctx.root && !ctx.scene) ctx.root = &object;  // the root of a template
    Build(j, object, ctx, pending, depth);
    return object;
}

void Build(const Json& j, SceneObject& object, LoadContext& ctx, std::vector<Pending>& pending, int depth) {
    bool active = j.value("active", true);
    if (auto it = j.find("active"); it != j.end() && !it->is_boolean()) {
        WithField(ctx, "active", [&] { ThrowFieldError("expected a bool, found " + JsonKind(*it)); });
    }
    // Inactive while building; activated once everything is in place.
    object.SetActive(false);
    pending.push_back({Ref<SceneObject>(object), active});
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
                    if (!type->IsKindOf(Component::StaticType()))
                        ThrowFieldError("type \"" + typeName + "\" is not a component");
                    // A template's component of the same type is configured, not duplicated.
                    Component* component = nullptr;
                    if (cj.value("merge", true)) {
                        for (auto& existing : object.Components())
                            if (&existing->GetType() == type) component = existing.get();
                    }
                    if (!component) {
                        if (!type->factory) ThrowFieldError("type \"" + typeName + "\" cannot be created from data");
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
            for (size_t i = 0; i < it->size(); ++i) {
                WithField(ctx, "[" + std::to_string(i) + "]", [&] {
                    const Json& child = (*it)[i];
                    // A child named like an existing one (from a template) is configured in place.
                    std::string childName = child.is_object() ? child.value("name", std::string()) : "";
                    SceneObject* existing = childName.empty() || child.contains("template")
                                                ? nullptr
                                                : object.Find(childName);
                    if (existing && existing->Parent() == &object) {
                        Build(child, *existing, ctx, pending, depth);
                    } else {
                        Scene& scene = *object.GetScene();
                        BuildObject(child, &object, scene, ctx, pending, depth);
                    }
                });
            }
        });
    }
}

void Activate(std::vector<Pending>& pending) {
    // Parents before children: activate from the last-set state, roots last.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        if (SceneObject* o = it->object.Get(); o && o->Parent() && it->active) o->SetActive(true);
    for (auto& p : pending)
        if (SceneObject* o = p.object.Get(); o && !o->Parent() && p.active) o->SetActive(true);
}

void DestroyBuilt(std::vector<Pending>& pending) {
    for (auto& p : pending)
        if (SceneObject* o = p.object.Get(); o && !o->Parent()) o->GetWorld().DestroyImmediate(*o);
}

}  // namespace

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
    std::vector<Pending> pending;
    ctx.scene = &scene;
    try {
        WithField(ctx, "objects", [&] {
            if (!objects.is_array()) ThrowFieldError("expected a list, found " + JsonKind(objects));
            for (size_t i = 0; i < objects.size(); ++i) {
                WithField(ctx, "[" + std::to_string(i) + "]", [&] {
                    ctx.root = nullptr;
                    BuildObject(objects[i], nullptr, scene, ctx, pending, 0);
                });
            }
        });
        ctx.root = nullptr;
        ctx.RunDeferred();
    } catch (...) {
        DestroyBuilt(pending);
        throw;
    }
    if (beforeActivate) beforeActivate();
    Activate(pending);
}

SceneObject& SceneLoader::Instantiate(const Json& objectJson, SceneObject* parent, Scene& scene, LoadContext& ctx) {
    std::vector<Pending> pending;
    ctx.scene = nullptr;
    ctx.root = nullptr;
    SceneObject* built = nullptr;
    try {
        built = &BuildObject(objectJson, nullptr, scene, ctx, pending, 0);
        ctx.RunDeferred();
    } catch (...) {
        DestroyBuilt(pending);
        throw;
    }
    if (parent) built->SetParent(parent, false);
    Activate(pending);
    return *built;
}

}  // namespace eng
