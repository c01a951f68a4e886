/*
 * Opens and closes groups of screens on a stack of pages and tells their behaviours what happened.
 * Opening notifies what lies on top, builds a UIGroup from pooled instances, appends it, orders
 * the canvases and then sends the show callbacks; if the build throws, the stack is put back.
 * Closing takes the group off its page, sends the close callbacks, returns the instances to the
 * pool and resumes what lies below. Since callbacks can change the stack between these steps,
 * pages and groups are held by shared pointer while they are worked on.
 */
#include "foundation/ui/UIStack.h"

#include "foundation/core/Log.h"
#include "platform/engine/Node.h"

namespace foundation {

// ---- items ----

template <typename Call>
void UIItem::ForEachBehaviour(Call&& call) {
    auto behaviours = UiStackBehaviours;
    for (const auto& entry : behaviours) {
        // Tested at the moment of the call, since an earlier callback may have destroyed this
        // component; the raw behaviour pointer is valid only while the component lives.
        if (entry.component && !entry.component->IsDestroyPending()) call(*entry.behaviour);
    }
}

// A behaviour gets its typed call right after its own OnUIShow, before the next behaviour hears
// anything. A mismatch raised there ends the walk and reaches the opener with the group already on
// the stack.
void UIItem::SendEnterStack(const UIArgs& args) {
    ForEachBehaviour([&](IUIStackBehaviour& b) {
        b.OnUIShow(args);
        b.InvokeShowArgs(args);
    });
}
void UIItem::SendLeaveStack() {
    ForEachBehaviour([](IUIStackBehaviour& b) { b.OnUIClose(); });
}
void UIItem::SendBeenOverlay() {
    ForEachBehaviour([](IUIStackBehaviour& b) { b.OnUIPause(false); });
}
void UIItem::SendDeOverlay() {
    ForEachBehaviour([](IUIStackBehaviour& b) { b.OnUIResume(false); });
}
void UIItem::SendBeenCover() {
    ForEachBehaviour([](IUIStackBehaviour& b) { b.OnUIPause(true); });
}
void UIItem::SendDeCover() {
    ForEachBehaviour([](IUIStackBehaviour& b) { b.OnUIResume(true); });
}

// ---- groups ----

UIGroup::UIGroup(UIStack& stack, const std::vector<UITemplatePtr>& templates)
    : Stack(&stack), templates_(templates) {
    platform::Node* parent = nullptr;
    if (stack.CreateGroupContainer) {
        platform::Node* container = stack.GetNode()->CreateChild("Group");
        // Anchors at opposite corners with zero offset and size make the container fill the
        // stack's node, so screens placed in it have the same area as without one.
        container->SetAnchors({0, 0}, {1, 1});
        container->SetPivot({0.5f, 0.5f});
        container->SetAnchoredPosition({0, 0});
        container->SetSizeDelta({0, 0});
        gameObject = container;
        parent = container;
    }
    for (const auto& templ : templates) Items.push_back(stack.TemplateToUIItem(templ, parent));
    // The hook runs inside the constructor: the items exist, but the group is on no page yet and
    // its shared pointer has not been handed out.
    stack.OnUIGroupCreated(*this);
}

void UIGroup::Spawn() {
    for (auto& item : Items) {
        // Built in full before it replaces the old item, so a throw leaves the old entry in place.
        UIItem fresh = Stack->TemplateToUIItem(item.Template, gameObject.Get());
        item = std::move(fresh);
    }
}

void UIGroup::Despawn(bool destroy) {
    // Items go first: instances kept for reuse move back under the pool's node, and would
    // otherwise be destroyed along with the container.
    for (auto& item : Items) Stack->Despawn(item.Instance.Get(), destroy);
    if (gameObject) gameObject->Destroy();
}

template <typename Call>
void UIGroup::ForEachLiveItem(Call&& call) {
    auto items = Items;
    for (auto& item : items) {
        if (item.Instance) call(item);
    }
}

void UIGroup::SendEnterStack(const UIArgs& args) {
    ForEachLiveItem([&](UIItem& item) { item.SendEnterStack(args); });
}
void UIGroup::SendLeaveStack() {
    ForEachLiveItem([](UIItem& item) { item.SendLeaveStack(); });
}
void UIGroup::SendBeenOverlay() {
    ForEachLiveItem([](UIItem& item) { item.SendBeenOverlay(); });
}
void UIGroup::SendDeOverlay() {
    ForEachLiveItem([](UIItem& item) { item.SendDeOverlay(); });
}

// ---- pages ----

void UIPage::SendBeenCover() {
    // The whole page is told, not just its top group. A base screen under a dialog has heard
    // OnUIPause(false) from the overlay and now hears OnUIPause(true) as well.
    auto groups = Groups;
    for (auto& group : groups) {
        auto items = group->Items;
        for (auto& item : items) item.SendBeenCover();
    }
}

void UIPage::SendDeCover() {
    // The counterpart for the whole page: a base screen still under a dialog hears
    // OnUIResume(true) here, and OnUIResume(false) once the dialog closes.
    auto groups = Groups;
    for (auto& group : groups) {
        auto items = group->Items;
        for (auto& item : items) item.SendDeCover();
    }
}

// ---- the stack ----

void UIStack::Awake() {
    // This canvas supplies the base sorting order for UpdateCanvasOrder.
    ThisCanvas = GetNode()->GetComponent<platform::Canvas>();
    if (!ThisCanvas) ThisCanvas = GetNode()->AddComponent<platform::Canvas>();
}

void UIStack::DeclareFields(platform::FieldVisitor& f) {
    f.Field("CreateGroupContainer", CreateGroupContainer);
    f.Field("CreateCanvasPerObject", CreateCanvasPerObject);
    f.Field("CanvasSortOffset", CanvasSortOffset);
}

UIItem UIStack::TemplateToUIItem(const UITemplatePtr& templ, platform::Node* parent) {
    platform::Node* instance = UIPool::Spawn(templ);
    if (parent != nullptr) instance->SetParent(parent, true);
    UIItem item;
    item.Template = templ;
    item.Instance = instance;
    if (CreateCanvasPerObject) {
        // A reused instance still has the canvas from its earlier opening, so one is added only
        // when missing.
        platform::Canvas* canvas = instance->GetComponent<platform::Canvas>();
        if (canvas == nullptr) canvas = instance->AddComponent<platform::Canvas>();
        item.InstanceCanvas = canvas;
    }
    for (const auto& component : instance->Components()) {
        // The cast crosses from Component to an unrelated interface, which works when the concrete
        // class derives from both. The component is stored beside the result so that its lifetime
        // can be checked later.
        if (auto* behaviour = dynamic_cast<IUIStackBehaviour*>(component.get())) {
            item.UiStackBehaviours.push_back({component.get(), behaviour});
        }
    }
    return item;
}

void UIStack::ShowPage(UIPage& page) {
    for (auto& group : page.Groups) {
        for (auto& item : group->Items) {
            if (item.Instance) item.Instance->SetActive(true);
        }
    }
}

void UIStack::HidePage(UIPage& page) {
    for (auto& group : page.Groups) {
        for (auto& item : group->Items) {
            if (item.Instance) item.Instance->SetActive(false);
        }
    }
}

std::vector<UIGroupPtr> UIStack::TopGroups() const {
    if (Pages.empty()) return {};
    return Pages.back()->Groups;
}

bool UIStack::IsInTopGroup(const platform::Node& node) const {
    if (Pages.empty() || Pages.back()->Groups.empty()) return false;
    for (const UIItem& item : Pages.back()->Groups.back()->Items) {
        if (item.Instance && node.IsChildOf(item.Instance.Get())) return true;
    }
    return false;
}

UIGroupPtr UIStack::Cover(const std::vector<UITemplatePtr>& templates, bool /*destroyBefore*/,
                          const UIArgs& args) {
    if (!Pages.empty()) {
        auto top = Pages.back();
        // Sent while the page's nodes are still active; they are hidden afterwards.
        top->SendBeenCover();
        HidePage(*top);
    }
    auto page = std::make_shared<UIPage>();
    // The page is on the stack before its group exists, so spawn callbacks can meet a top page
    // without groups. IsInTopGroup, Back and BackTo allow for that.
    Pages.push_back(page);
    UIGroupPtr group;
    try {
        group = std::make_shared<UIGroup>(*this, templates);
    } catch (...) {
        // No screen could be made: the stack goes back to what it was.
        std::erase(Pages, page);
        // Reverses the cover: the nodes are active again before their behaviours hear
        // OnUIResume(true).
        if (!Pages.empty()) {
            ShowPage(*Pages.back());
            Pages.back()->SendDeCover();
        }
        throw;
    }
    page->Groups.push_back(group);
    // Orders are set before the show callbacks, which may open or close further screens and so set
    // them anew.
    UpdateCanvasOrder();
    group->SendEnterStack(args);
    return group;
}

UIGroupPtr UIStack::Overlay(const std::vector<UITemplatePtr>& templates, const UIArgs& args) {
    if (Pages.empty()) Pages.push_back(std::make_shared<UIPage>());
    auto page = Pages.back();
    if (!page->Groups.empty()) page->Groups.back()->SendBeenOverlay();
    UIGroupPtr group;
    try {
        group = std::make_shared<UIGroup>(*this, templates);
    } catch (...) {
        // An empty page has nothing to resume and is removed; otherwise the group on top hears the
        // resume that matches the pause sent above.
        if (page->Groups.empty()) {
            std::erase(Pages, page);
        } else {
            page->Groups.back()->SendDeOverlay();
        }
        throw;
    }
    page->Groups.push_back(group);
    UpdateCanvasOrder();
    group->SendEnterStack(args);
    return group;
}

// Needs a top page with at least one group, since back() on an empty vector is undefined; Back and
// BackTo drop empty pages before calling it.
bool UIStack::CloseTopGroup(bool destroy) {
    auto page = Pages.back();
    UIGroupPtr group = page->Groups.back();
    // Off the page before OnUIClose runs, so a callback that calls Back does not close this group
    // a second time. The local pointer keeps the group alive until it is despawned.
    page->Groups.pop_back();
    group->SendLeaveStack();
    group->Despawn(destroy);
    if (page->Groups.empty()) {
        // A callback above may have changed the stack; pop this page wherever it now is.
        std::erase(Pages, page);
        return true;
    }
    return false;
}

void UIStack::Back(bool destroy) {
    while (!Pages.empty() && Pages.back()->Groups.empty()) Pages.pop_back();
    if (Pages.empty()) {
        Log("没有任何界面可以回退");
        return;
    }
    // With pages [A] and [B], closing B pops its page, and A is shown and hears OnUIResume(true).
    // With one page [A, dialog], closing the dialog keeps the page, and A hears OnUIResume(false).
    bool popped = CloseTopGroup(destroy);
    if (popped) {
        if (Pages.empty()) return;
        auto top = Pages.back();
        ShowPage(*top);
        top->SendDeCover();
    } else if (!Pages.empty() && !Pages.back()->Groups.empty()) {
        Pages.back()->Groups.back()->SendDeOverlay();
    }
    UpdateCanvasOrder();
}

void UIStack::BackTo(const UIGroupPtr& group, bool destroy) {
    if (Pages.empty()) {
        Log("fail");
        return;
    }
    bool poppedAny = false;
    bool lastRemovalKeptPage = false;
    // Example: pages [A, B] and [C], going back to A. Closing C pops its page, closing B keeps the
    // page, and both flags end up true: the page is shown and uncovered, then A is told that its
    // overlay has gone. A group that is not on the stack is not met, so the loop closes
    // everything.
    while (!Pages.empty()) {
        auto page = Pages.back();
        if (page->Groups.empty()) {
            Pages.pop_back();
            continue;
        }
        if (page->Groups.back() == group) break;
        if (CloseTopGroup(destroy)) {
            poppedAny = true;
            // Reset because groups closed on a page that is now gone did not overlay the target;
            // only removals from the target's own page count.
            lastRemovalKeptPage = false;
            if (Pages.empty()) return;
        } else {
            lastRemovalKeptPage = true;
        }
    }
    if (Pages.empty()) return;
    if (poppedAny) {
        auto top = Pages.back();
        ShowPage(*top);
        top->SendDeCover();
    }
    if (lastRemovalKeptPage) group->SendDeOverlay();
    UpdateCanvasOrder();
}

void UIStack::UpdateCanvasOrder() {
    // Only the top page is numbered, as covered pages are hidden. With a base of 100 and an offset
    // of 20, three active screens get 100, 120 and 140, later groups above earlier ones. Skipped
    // items do not advance the index and leave no gap.
    if (!CreateCanvasPerObject || Pages.empty()) return;
    const int base = ThisCanvas ? ThisCanvas->SortingOrder() : 0;
    int index = 0;
    for (auto& group : Pages.back()->Groups) {
        for (auto& item : group->Items) {
            if (!item.Instance || !item.Instance->ActiveSelf() || !item.InstanceCanvas) continue;
            item.InstanceCanvas->SetOverrideSorting(true);
            item.InstanceCanvas->SetSortingOrder(base + CanvasSortOffset * index);
            ++index;
        }
    }
}

}  // namespace foundation
