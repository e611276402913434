/*
 * Builds a styling bench at run time and takes it down again. AwakeInstance hides the level's
 * customers and screens, then starts Build, which places the customer, lets her pose settle for a
 * frame, seats her, and adds clusters, cameras, tool and interface. That order matters, as later
 * steps read her seated head and the brush made before them. Update keeps newly shown screens
 * hidden and refreshes the status once the build is done. Whatever was hidden is remembered in two
 * lists, from which OnInstanceDestroy restores it.
 */
#include "game/sandbox/kurlo_sandbox.h"

#include "engine/animation/animator.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/interaction_tool/interaction_tool_controller.h"
#include "game/flow/customer_scene.h"
#include "game/sandbox/kurlo_sandbox_settings.h"
#include "toolkit/core/settings_or_default.h"
#include "toolkit/safe_area/safe_area_input.h"

namespace kurlos {
namespace {

// The game's screens and pop-ups sort below this; the sandbox's own interface sorts at it.
constexpr int kSandboxSortOrder = 1000;

const KurloSandboxSettings& Settings() {
    return SettingsOrDefault(KurloSandboxSettings::GlobalInstance());
}

// Logs and returns null when there is no database, so callers have to check the result.
eng::AssetDatabase* Assets() {
    eng::AssetDatabase* db = eng::AssetDatabase::Current();
    if (!db) eng::Log::Error("The kurlo sandbox needs the asset database.");
    return db;
}

}  // namespace

KURLOS_REGISTER(KurloSandbox)

KurloSandbox& KurloSandbox::Open(eng::World& world) {
    if (KurloSandbox* open = Instance()) return *open;
    return world.CreateObject("[KurloSandbox]").AddComponent<KurloSandbox>();
}

void KurloSandbox::AwakeInstance() {
    // The level's customer stands between the head cameras and the chair.
    for (Character* other : GetWorld().FindObjectsOfType<Character>()) {
        // This runs before Build creates the sandbox's own customer, so the search cannot hide
        // her.
        other->Owner().SetActive(false);
        hiddenCustomers.emplace_back(&other->Owner());
    }
    HideScreens();
    StartSequence(Build());
}

void KurloSandbox::OnInstanceDestroy() {
    for (const eng::Ref<eng::ui::Canvas>& canvas : hiddenScreens)
        if (canvas) canvas->SetEnabled(true);
    hiddenScreens.clear();
    for (const eng::Ref<eng::SceneObject>& other : hiddenCustomers)
        if (other) other->SetActive(true);
    hiddenCustomers.clear();
}

// Restoring is left to OnInstanceDestroy, so it does not depend on the sandbox being closed
// through here.
void KurloSandbox::Close() {
    Owner().Destroy();
}

void KurloSandbox::HideScreens() {
    for (eng::ui::Canvas* canvas : GetWorld().FindObjectsOfType<eng::ui::Canvas>()) {
        // Canvases already off are not listed, so closing does not switch on what the level had
        // off, and the call each frame does not list a hidden one again. One the level turns back
        // on is listed twice, which only repeats SetEnabled on closing.
        if (!canvas->Enabled() || canvas->SortOrder() >= kSandboxSortOrder ||
            canvas->Owner().IsChildOf(Owner()))
            continue;
        // The safe-area panel of the touch input lives on a canvas of its own; it is not a screen.
        if (canvas->GetComponent<SafeAreaInput>()) continue;
        canvas->SetEnabled(false);
        hiddenScreens.emplace_back(canvas);
    }
}

eng::Sequence KurloSandbox::Build() {
    PlaceCustomer();
    // Without a figure nothing further is built: ready stays false and there are no clusters,
    // cameras or tool.
    if (!customer || !customer->GetMixerCharacter()) co_return;
    // One frame for the animator to seat her, so the head collider and the clusters take the
    // seated head.
    co_await eng::Wait::NextFrame();
    // Seating comes first because the collider, the cluster roots and the camera aim all take the
    // head's place as it is now.
    SeatOnChair();
    customer->BakeHeadCollider();
    PutOnClusters();
    MakeCameras();
    MakeTool();
    if (eng::AssetDatabase* db = Assets())
        if (eng::SceneObject* ui = db->Instantiate(Settings().Interface, *Owner().GetScene(), &Owner())) {
            // The label is found by name; without it status stays null and ShowStatus returns at
            // once.
            if (eng::SceneObject* text = ui->FindDeep("Status"))
                status = text->GetComponent<eng::ui::UIText>();
        }
    // The clusters lay their strands on the head in their first frame.
    co_await eng::Wait::NextFrame();
    ready = true;
    ShowStatus();
}

void KurloSandbox::PlaceCustomer() {
    const KurloSandboxSettings& settings = Settings();
    eng::AssetDatabase* db = Assets();
    if (!db) return;
    auto configuration = db->Load<CharacterConfiguration>(settings.Customer);
    if (!configuration) return;
    eng::SceneObject& stand = Owner().CreateChild("Customer");
    eng::SceneObject& holder = stand.CreateChild("Holder");
    auto& character = stand.AddComponent<Character>();
    character.CharacterHolder = &holder;
    customer = &character;
    // At the styling chair, facing the way the chair faces.
    if (eng::SceneObject* seat = ChairHolder()) {
        stand.SetPosition(seat->Position());
        stand.SetRotation(seat->Rotation());
    }
    // Multiplied on the right, so Facing turns her about her own up axis, in degrees from the
    // chair's direction: an upright chair at 90 with Facing 30 leaves her at 120.
    stand.SetRotation(stand.Rotation() * glm::angleAxis(glm::radians(settings.Facing), glm::vec3(0, 1, 0)));
    character.SetCharacter(configuration.get(), false, false);
    character.ResetPosition();
    if (MixerCharacter* figure = character.GetMixerCharacter()) {
        if (eng::Animator* animator = figure->GetAnimator()) animator->Play(settings.Pose);
        if (MixerPart* hair = figure->Hair(); hair && settings.HideHair) hair->Owner().SetActive(false);
    }
}

eng::SceneObject* KurloSandbox::ChairHolder() const {
    auto* chair = GetWorld().FindObjectOfType<GameplayScene>(true);
    // On null, PlaceCustomer leaves the stand where it was created and SeatOnChair does not move
    // it.
    return chair ? chair->CharacterHolder.Get() : nullptr;
}

void KurloSandbox::SeatOnChair() {
    // The sitting pose lowers her backwards from where she stood; slide her so that her hips come
    // down over the chair's seat.
    eng::SceneObject* seat = ChairHolder();
    eng::SceneObject* hips = customer->GetSpine02();
    if (!seat || !hips) return;
    eng::SceneObject& stand = customer->Owner();
    // Only the horizontal gap is closed, so the pose keeps its height: a seat at (2, 0.5, 1) and
    // hips at (2, 0.9, 0.6) move the stand by (0, 0, 0.4).
    const glm::vec3 off = seat->Position() - hips->Position();
    stand.SetPosition(stand.Position() + glm::vec3(off.x, 0.0f, off.z));
}

void KurloSandbox::PutOnClusters() {
    eng::SceneObject* head = customer ? customer->GetHeadBone() : nullptr;
    eng::AssetDatabase* db = Assets();
    if (!head || !db) return;
    // Her own clusters (from her configuration), then any the sandbox adds.
    std::vector<eng::Ref<KurlosAnimation>> clusters;
    for (KurlosCluster* cluster : customer->GetClusters())
        if (KurlosAnimation* animation = cluster ? cluster->GetAnimation() : nullptr)
            clusters.emplace_back(animation);
    for (const std::string& address : Settings().Clusters) {
        eng::SceneObject* root = db->Instantiate(address, *head->GetScene(), head);
        if (!root) continue;
        root->SetPosition(head->Position());
        root->SetRotation(head->Rotation());
        auto* cluster = root->GetComponent<KurlosCluster>();
        KurlosAnimation* animation = cluster ? cluster->GetAnimation() : nullptr;
        if (!animation) {
            eng::Log::Error("The kurlos template " + address + " has no cluster animation.", this);
            // Removed at once so that a template that cannot be combed leaves nothing on the head;
            // the remaining addresses are still tried.
            GetWorld().DestroyImmediate(*root);
            continue;
        }
        animation->SetHairMaterial(customer->GetKurlosMaterial());
        clusters.emplace_back(animation);
    }
    // Made even when the list is empty, so MakeTool has a brush to connect.
    brush = &Owner().AddComponent<KurloBrush>();
    brush->Radius = Settings().BrushRadius;
    brush->SetClusters(std::move(clusters));
}

void KurloSandbox::MakeCameras() {
    const KurloSandboxSettings& settings = Settings();
    eng::SceneObject& stand = customer->Owner();
    eng::SceneObject& point = Owner().CreateChild("Aim");
    // The aim hangs from the sandbox, not the head bone, so head movement in the pose does not
    // shake the view.
    point.SetPosition(customer->GetHeadBone()->Position() + settings.AimOffset);
    aim = &point;
    // Both arrays follow the order of SandboxCamera, because ShowCamera compares the enum's value
    // with the index: Left is 1 and picks cameras[1].
    const glm::vec3 offsets[3] = {settings.FrontCamera, settings.LeftCamera, settings.RightCamera};
    const char* names[3] = {"FrontCamera", "LeftCamera", "RightCamera"};
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject& o = Owner().CreateChild(names[i]);
        o.SetActive(false);
        auto& camera = o.AddComponent<eng::VirtualCamera>();
        // Above every camera of the salon, so the level's own camera changes never show through.
        camera.Priority = 10000;
        camera.FieldOfView = settings.FieldOfView;
        camera.Follow = &point;
        camera.LookAt = &point;
        // Offsets are given relative to her facing: with the stand turned 180 degrees about the up
        // axis, (0, 0, 1) becomes (0, 0, -1).
        camera.FollowOffset = stand.Rotation() * offsets[i];
        cameras[i] = &camera;
    }
    ShowCamera(SandboxCamera::Front);
}

void KurloSandbox::MakeTool() {
    const KurloSandboxSettings& settings = Settings();
    eng::AssetDatabase* db = Assets();
    if (!db) return;
    eng::SceneObject& o = Owner().CreateChild("Tool");
    // Inactive until its settings are assigned, so the tool does not run without them.
    o.SetActive(false);
    auto& finger = o.AddComponent<InteractionTool>();
    finger.useCustomToolBehaviourSettings = true;
    finger.interactionToolSettings = db->Load<InteractionToolBehaviourSettings>(settings.ToolBehaviour);
    o.SetActive(true);
    tool = &finger;
    // The comb gets the same tool the brush listens to, so what is seen and what is combed follow
    // one input.
    if (eng::SceneObject* comb = db->Instantiate(settings.Comb, *Owner().GetScene(), &Owner()))
        if (auto* controller = comb->GetComponent<InteractionToolController>())
            controller->SetInteractionTool(&finger);
    if (brush) brush->SetTool(&finger);
}

void KurloSandbox::ShowCamera(SandboxCamera which) {
    // A choice made before the cameras exist does not last, since MakeCameras ends by showing
    // Front.
    showing = which;
    for (int i = 0; i < 3; ++i)
        if (cameras[i]) cameras[i]->Owner().SetActive(i == static_cast<int>(which));
}

// Clusters destroyed meanwhile are left out. The pointers are plain ones, so fetch the list afresh
// rather than keep it across frames.
std::vector<KurlosAnimation*> KurloSandbox::Clusters() const {
    std::vector<KurlosAnimation*> list;
    if (brush)
        for (const eng::Ref<KurlosAnimation>& cluster : brush->Clusters())
            if (cluster) list.push_back(cluster.Get());
    return list;
}

// Each cluster weighs the same whatever its length: 1.0 and 0.5 give 0.75.
float KurloSandbox::Progress() const {
    const std::vector<KurlosAnimation*> clusters = Clusters();
    if (clusters.empty()) return 0.0f;
    float sum = 0.0f;
    for (KurlosAnimation* cluster : clusters) sum += cluster->GetProgress();
    return sum / static_cast<float>(clusters.size());
}

void KurloSandbox::ResetSwirl() {
    // Cleared along with the clusters, so the status text and the next toggle agree with what they
    // are doing.
    straightening = false;
    for (KurlosAnimation* cluster : Clusters()) cluster->SetForSwirl();
    ShowStatus();
}

void KurloSandbox::ToggleStraightening() {
    // Flipped before the loop, which reads the new mode.
    straightening = !straightening;
    for (KurlosAnimation* cluster : Clusters()) {
        if (straightening)
            cluster->SetForStraightening();
        else
            cluster->SetForSwirl();
    }
    ShowStatus();
}

void KurloSandbox::Update() {
    // Screens the level shows meanwhile stay off too.
    HideScreens();
    if (ready) ShowStatus();
}

void KurloSandbox::ShowStatus() {
    if (!status) return;
    // Adding 0.5 before the cast rounds to the nearest percent: 0.666 shows 67, and 0.996 already
    // shows 100.
    const int percent = static_cast<int>(Progress() * 100.0f + 0.5f);
    status->Text = std::string(straightening ? "Straightening " : "Curling ") + std::to_string(percent) + "%";
}

}  // namespace kurlos
