/*
 * Turns pointer events from the input service into handler calls on UI objects. A press is
 * hit-tested once and remembered as a Finger with the objects that will receive its release, click
 * and drag, so later events go to those objects wherever the pointer has moved. Alongside, answers
 * keeps for each pointer id whether it was over the UI at its last event, which the
 * IsPointerOverUI methods read first. Hook makes the subscriptions, and only the current event
 * system acts on them.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/handlers.h"

namespace eng::ui {
KURLOS_REGISTER(EventSystem)

UiHit RaycastUI(World& world, glm::vec2 screen) {
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder(world);
    // Canvases and nodes are both listed bottom first, so walking each backwards makes the first
    // match the topmost one.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const float scale = canvas.ScaleFor(UiScreenSize());
        // Converted for each canvas, since separate canvases can have different scales.
        const glm::vec2 point = screen / scale;
        const std::vector<UiNode>& nodes = canvas.BuildNodes(UiScreenSize());
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (!n->graphic || !n->graphic->RaycastTarget || !n->frame.blocksRaycasts) continue;
            if (!HitsFrame(n->frame, point)) continue;
            UiHit hit;
            hit.object = n->object;
            hit.graphic = n->graphic;
            hit.canvas = &canvas;
            hit.canvasScale = scale;
            return hit;
        }
    }
    return {};
}

bool IsPointerOverUI(World& world, glm::vec2 screen) {
    return static_cast<bool>(RaycastUI(world, screen));
}

EventSystem* EventSystem::Current() {
    return CurrentEntry<EventSystem>::Current();
}

EventSystem& EventSystem::Ensure(World& world) {
    if (auto* existing = world.FindObjectOfType<EventSystem>()) return *existing;
    return world.CreateObject("EventSystem").AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    current.Join();
    Hook();
}

void EventSystem::OnDisable() {
    current.Leave();
    Unhook();
    // A press under way is forgotten: its later release finds no finger and sends nothing.
    fingers.clear();
}

void EventSystem::Update() {
    // The input service may have been made after this system was enabled (or replaced).
    if (Input::Current() != hooked) Hook();
    const std::uint64_t frame = GetWorld().Time().frameCount;
    // A released answer lasts through the following frame, so code that runs later can still ask
    // about it. One released in frame 10 is kept in frame 11 and removed in frame 12.
    answers.erase(std::remove_if(answers.begin(), answers.end(),
                                 [frame](const Answer& a) { return a.released && frame > a.frame + 1; }),
                  answers.end());
}

void EventSystem::Note(int id, bool over, bool released) {
    auto it = std::find_if(answers.begin(), answers.end(), [id](const Answer& a) { return a.id == id; });
    if (it == answers.end()) it = answers.insert(answers.end(), Answer{id});
    it->over = over;
    it->released = released;
    it->frame = GetWorld().Time().frameCount;
}

void EventSystem::Hook() {
    // Dropping the old subscriptions first keeps an event from arriving twice. With no input
    // service, hooked stays null and Update tries again once one appears.
    Unhook();
    hooked = Input::Current();
    if (!hooked) return;
    Ref<EventSystem> self(this);
    onDown = Subscription(hooked->OnPointerDown, [self](const Pointer& p) {
        if (EventSystem* s = self.Get(); s && Current() == s) s->PointerDown(p);
    });
    onMove = Subscription(hooked->OnPointerMove, [self](const Pointer& p) {
        if (EventSystem* s = self.Get(); s && Current() == s) s->PointerMove(p);
    });
    onUp = Subscription(hooked->OnPointerUp, [self](const Pointer& p) {
        if (EventSystem* s = self.Get(); s && Current() == s) s->PointerUp(p);
    });
}

void EventSystem::Unhook() {
    // Safe whether or not the input service still lives: a subscription outliving its event does nothing.
    onDown.Reset();
    onMove.Reset();
    onUp.Reset();
    hooked = nullptr;
}

EventSystem::Finger* EventSystem::FindFinger(int id) {
    for (Finger& f : fingers)
        if (f.id == id) return &f;
    return nullptr;
}

PointerEventData EventSystem::MakeData(const Finger& finger, glm::vec2 position, const UiHit& hit) const {
    PointerEventData e;
    e.pointerId = finger.id;
    e.position = position;
    e.pressPosition = finger.pressPosition;
    // The delta is measured from lastPosition, so callers must store the new position only after
    // the data has been made.
    e.delta = position - finger.lastPosition;
    e.canvasScale = finger.canvasScale;
    e.dragging = finger.dragging;
    e.hit = hit.object;
    e.pressed = finger.pressed;
    e.dragTarget = finger.dragTarget;
    return e;
}

void EventSystem::PointerDown(const Pointer& pointer) {
    // A new press replaces any finger left over with the same id, which keeps ids unique for
    // FindFinger.
    fingers.erase(
        std::remove_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == pointer.id; }),
        fingers.end());
    const UiHit hit = RaycastUI(GetWorld(), pointer.position);
    Finger finger;
    finger.id = pointer.id;
    finger.pressPosition = finger.lastPosition = pointer.position;
    if (hit) {
        SceneObject* at = hit.object.Get();
        finger.canvasScale = hit.canvasScale;
        finger.pressed = at;
        // Each target is looked up separately and they may be different objects: a button inside a
        // draggable list can take the click while the list takes the drag.
        finger.upTarget = HandlerObject<IPointerUpHandler>(at);
        finger.clickTarget = HandlerObject<IPointerClickHandler>(at);
        finger.dragTarget = HandlerObject<IDragHandler>(at);
    }
    // Stored before any handler runs, so input fed by a handler finds this finger. A press that
    // hits nothing is stored too, with no targets, and so cannot become a click by being released
    // over a button.
    fingers.push_back(finger);
    Note(pointer.id, static_cast<bool>(hit), false);
    if (!hit) return;
    PointerEventData e = MakeData(finger, pointer.position, hit);
    SendTo<IPointerDownHandler>(HandlerObject<IPointerDownHandler>(hit.object.Get()),
                                [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(const Pointer& pointer) {
    // Done even for a pointer that is not pressed, so hovering is answered as well.
    Note(pointer.id, static_cast<bool>(RaycastUI(GetWorld(), pointer.position)), false);
    Finger* finger = FindFinger(pointer.id);
    // Without a drag target the press stays eligible for a click however far it moves.
    if (!finger || !finger->dragTarget) {
        if (finger) finger->lastPosition = pointer.position;
        return;
    }
    // The distance is taken from the press position in screen pixels, not from the last move. With
    // a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away and starts
    // the drag. The same move then sends OnBeginDrag followed by OnDrag.
    if (!finger->dragging && glm::length(pointer.position - finger->pressPosition) >= DragThreshold) {
        finger->dragging = true;
        finger->eligibleForClick = false;
        PointerEventData begin = MakeData(*finger, pointer.position, UiHit{});
        SendTo<IBeginDragHandler>(finger->dragTarget.Get(),
                                  [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        finger = FindFinger(pointer.id);  // a handler may have fed input of its own
        if (!finger) return;
    }
    if (finger->dragging) {
        PointerEventData e = MakeData(*finger, pointer.position, UiHit{});
        SendTo<IDragHandler>(finger->dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        finger = FindFinger(pointer.id);
        if (!finger) return;
    }
    finger->lastPosition = pointer.position;
}

void EventSystem::PointerUp(const Pointer& pointer) {
    Finger* found = FindFinger(pointer.id);
    if (!found) return;
    // Copied because the erase below invalidates the pointer. The finger is removed before any
    // handler is called, so a handler that feeds a new press with this id does not lose it.
    const Finger finger = *found;
    fingers.erase(
        std::remove_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == pointer.id; }),
        fingers.end());
    const UiHit hit = RaycastUI(GetWorld(), pointer.position);
    // Recorded before the handlers run: if one of them closes the panel under the finger, the
    // release still counts as over the UI.
    Note(pointer.id, static_cast<bool>(hit), true);
    PointerEventData e = MakeData(finger, pointer.position, hit);
    // Goes to the object found at press time even when the release is elsewhere, so a button does
    // not stay pressed.
    SendTo<IPointerUpHandler>(finger.upTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // Compares handler objects, not the objects hit: pressing a button's label and releasing on
    // its background is still a click.
    if (finger.eligibleForClick && finger.clickTarget && hit &&
        HandlerObject<IPointerClickHandler>(hit.object.Get()) == finger.clickTarget.Get()) {
        SendTo<IPointerClickHandler>(finger.clickTarget.Get(),
                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // Starting a drag cleared eligibleForClick, so one release sends either a click or an end of
    // drag, not both.
    if (finger.dragging)
        SendTo<IEndDragHandler>(finger.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    // A recorded answer wins over a fresh raycast, which is made only for a pointer that has no
    // answer yet.
    for (const Answer& a : answers)
        if (a.id == pointerId) return a.over;
    const Input* input = Input::Current();
    const Pointer* p = input ? input->Find(pointerId) : nullptr;
    // The ui:: is needed because the member functions of the same name hide the free one.
    return p && ui::IsPointerOverUI(GetWorld(), p->position);
}

bool EventSystem::IsPointerOverUI() const {
    // Answers of pointers just released count here too, until Update drops them.
    for (const Answer& a : answers)
        if (a.over) return true;
    const Input* input = Input::Current();
    if (!input) return false;
    for (const Pointer& p : input->Pointers())
        if (IsPointerOverUI(p.id)) return true;
    return false;
}

}  // namespace eng::ui
