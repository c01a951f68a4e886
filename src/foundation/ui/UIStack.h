// The page stack of screens. A page is a list of groups (oldest first); a group is the screens
// opened together by one Cover or Overlay. Only the top page is visible.
//
//   Cover    hides the top page and opens the group on a new page
//   Overlay  opens the group on top of the top page, which stays visible and is paused
//   Back     closes the top group and resumes what lies below
//   BackTo   closes groups until the given one is on top
//
// Callbacks run inside these calls, so a callback may open or close screens; every walk over
// pages, groups or items works on a copy of the list it walks.
#pragma once

#include <memory>
#include <vector>

#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIPool.h"
#include "platform/engine/Canvas.h"

namespace foundation {

class UIStack;

struct UIItem {
    UITemplatePtr Template;
    platform::Ref<platform::Node> Instance;
    platform::Ref<platform::Canvas> InstanceCanvas;
    // The stack behaviours on the instance's root node, collected when the item was made
    // (children's components are not included).
    struct Behaviour {
        platform::Ref<platform::Component> component;
        IUIStackBehaviour* behaviour;
    };
    std::vector<Behaviour> UiStackBehaviours;

    void SendEnterStack(const UIArgs& args);
    void SendLeaveStack();
    void SendBeenOverlay();
    void SendDeOverlay();
    void SendBeenCover();
    void SendDeCover();

  private:
    template <typename Call>
    void ForEachBehaviour(Call&& call);
};

class UIGroup {
  public:
    UIGroup(UIStack& stack, const std::vector<UITemplatePtr>& templates);

    // Fresh instances for all its items.
    void Spawn();
    void Despawn(bool destroy);

    void SendEnterStack(const UIArgs& args);
    void SendLeaveStack();
    void SendBeenOverlay();
    void SendDeOverlay();

    std::vector<UIItem> Items;
    platform::Ref<platform::Node> gameObject;  // the "Group" container, or empty
    UIStack* Stack;

  private:
    template <typename Call>
    void ForEachLiveItem(Call&& call);
    std::vector<UITemplatePtr> templates_;
};

using UIGroupPtr = std::shared_ptr<UIGroup>;

struct UIPage {
    std::vector<UIGroupPtr> Groups;
    void SendBeenCover();
    void SendDeCover();
};

class UIStack : public UIPool {
  public:
    bool CreateGroupContainer = true;
    bool CreateCanvasPerObject = true;
    int CanvasSortOffset = 20;
    platform::Ref<platform::Canvas> ThisCanvas;
    std::vector<std::shared_ptr<UIPage>> Pages;

    // `destroyBefore` is accepted and has no effect: covered screens are kept, hidden.
    UIGroupPtr Cover(const std::vector<UITemplatePtr>& templates, bool destroyBefore,
                     const UIArgs& args = {});
    UIGroupPtr Overlay(const std::vector<UITemplatePtr>& templates, const UIArgs& args = {});
    void Back(bool destroy);
    void BackTo(const UIGroupPtr& group, bool destroy);
    void UpdateCanvasOrder();
    UIItem TemplateToUIItem(const UITemplatePtr& templ, platform::Node* parent);
    virtual void OnUIGroupCreated(UIGroup& /*uiGroup*/) {}

    // The top page's groups, oldest first (empty with no page).
    std::vector<UIGroupPtr> TopGroups() const;
    // True when `node` is one of the top group's screens or lies inside one: a dialog overlays
    // its page without hiding it, so only such nodes should answer the back key.
    bool IsInTopGroup(const platform::Node& node) const;

    void Awake() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void ShowPage(UIPage& page);
    void HidePage(UIPage& page);
    // Removes the top page's last group, closes and hands it back; pops the page when it
    // empties. Returns whether a page was popped.
    bool CloseTopGroup(bool destroy);
};

}  // namespace foundation
