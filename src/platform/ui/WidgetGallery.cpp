/*
 * Builds and fills the gallery's cells, and connects its controls to each other. Awake gives the
 * list and the grid a factory, a fill callback and a count, then adds listeners to the buttons,
 * the code field and the tier toggles. The Build functions create a cell's nodes, and the matching
 * Fill functions find them again by path, so names must agree between the two. Opening and closing
 * the dialog share one pair of tween targets, its canvas group and its card, and each first kills
 * what the other left running.
 */
#include "platform/ui/WidgetGallery.h"

#include <array>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ListView.h"
#include "platform/ui/NodeLayout.h"
#include "platform/ui/Palette.h"
#include "platform/ui/ParticleEmitter.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiTweens.h"

namespace platform {

namespace {

struct RowSample {
    const char* icon;
    const char* label;
    const char* detail;
};

// FillListRow repeats these samples when the list is longer than the table.
constexpr std::array<RowSample, 10> kRows{{
    {"Atlas/Icons#calendar", "Daily", "12 / 31"},
    {"Atlas/Icons#trophy", "Trophies", "3"},
    {"Atlas/Icons#chart", "Statistics", "68 %"},
    {"Atlas/Icons#palette", "Skins", "4 / 10"},
    {"Atlas/Icons#piggy-bank", "Saving pot", "320"},
    {"Atlas/Icons#music", "Music", "On"},
    {"Atlas/Icons#gift", "Gifts", "New"},
    {"Atlas/Icons#hint", "Hints", "5"},
    {"Atlas/Icons#coin", "Coins", "1,250"},
    {"Atlas/Icons#heart", "Lives", "3"},
}};

constexpr int kListItems = 30;
constexpr int kGridItems = 40;

// Starts from the component's own style, so whatever isn't set here keeps its default.
Text* AddLabel(Node* parent, std::string name, float size, bool bold, Color color,
               TextAlign align) {
    Node* node = AddStretched(parent, std::move(name));
    auto* text = node->AddComponent<Text>();
    TextStyle style = text->Style();
    style.size = size;
    style.bold = bold;
    style.color = color;
    style.align = align;
    style.wrap = false;
    text->SetStyle(style);
    return text;
}

// The image goes on the given node itself, not on a child, so that node's rectangle sizes the
// icon. It is no raycast target, which leaves presses to the button beneath.
Image* AddIcon(Node* parent, const std::string& sprite, Color color) {
    auto* image = parent->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

// Makes the parts every row shares; the icon, label and detail get their content from FillListRow.
Node* WidgetGallery::BuildListRow(Node* parent) {
    Node* row = parent->CreateChild("Row");
    auto* background = row->AddComponent<Shape>();
    background->SetColor(palette::kSurface);
    row->AddComponent<Button>()->Tints().pressed = palette::kSurfaceSunken;

    // Starts at 24 and is 80 wide, so it ends at 104 and leaves 20 before the label at 124.
    Node* badge = AddNode(row, "Badge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {80, 80});
    auto* disc = badge->AddComponent<Shape>();
    disc->SetKind(ShapeKind::Ellipse);
    disc->SetColor(palette::kAccentSoft);
    disc->SetRaycastTarget(false);
    AddIcon(AddStretched(badge, "Icon", 16), "", palette::kAccent);

    // Stretched across the row less 324: 124 on the left for the badge and 200 on the right. A row
    // 1000 wide gives the label 676.
    Node* label = AddNode(row, "Label", {0, 0}, {1, 1}, {0, 0.5f}, {124, 0}, {-124 - 200, 0});
    AddLabel(label, "Text", typescale::kBody, false, palette::kInk, TextAlign::MiddleLeft);
    Node* detail = AddNode(row, "Detail", {1, 0}, {1, 1}, {1, 0.5f}, {-72, 0}, {180, 0});
    AddLabel(detail, "Text", typescale::kCaption, false, palette::kInkMuted,
             TextAlign::MiddleRight);
    // Sits 16 from the right edge and is 48 wide, so it takes up 64 and leaves 8 before the detail
    // text, which ends at 72.
    Node* chevron = AddNode(row, "Chevron", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {48, 48});
    AddIcon(chevron, "Atlas/Icons#chevron-right", palette::kInkMuted);

    // Starts at 124 to line up with the label, and is shortened by the same amount to end at the
    // row's edge.
    Node* separator = AddNode(row, "Separator", {0, 1}, {1, 1}, {0, 1}, {124, 0}, {-124, 2});
    auto* line = separator->AddComponent<Shape>();
    line->SetColor(palette::kGridLine);
    line->SetRaycastTarget(false);
    return row;
}

// Expects a row made by BuildListRow, and sets everything that differs between rows, because a
// recycled row still shows its previous item.
void WidgetGallery::FillListRow(Node* row, int index) {
    const RowSample& sample = kRows[static_cast<size_t>(index) % kRows.size()];
    row->SetName("Row" + std::to_string(index));
    if (auto* icon = row->Find("Badge/Icon")->GetComponent<Image>()) icon->SetSprite(sample.icon);
    std::string label = sample.label;
    // Later rounds of the samples get a number to tell them apart: index 12 uses sample 2 and
    // reads "Statistics 13", while index 2 reads just "Statistics".
    if (index >= static_cast<int>(kRows.size())) label += " " + std::to_string(index + 1);
    row->Find("Label/Text")->GetComponent<Text>()->SetText(label);
    row->Find("Detail/Text")->GetComponent<Text>()->SetText(sample.detail);
}

// Every cell gets the number, the lock and the check, whatever its state; FillLevelCell chooses
// which of them show.
Node* WidgetGallery::BuildLevelCell(Node* parent) {
    Node* cell = parent->CreateChild("Level");
    auto* card = cell->AddComponent<Shape>();
    card->SetCornerRadius(metrics::kButtonRadius);
    cell->AddComponent<Button>();
    AddLabel(cell, "Number", typescale::kHeading, true, palette::kInk, TextAlign::MiddleCenter);
    Node* lock = AddNode(cell, "Lock", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56});
    AddIcon(lock, "Atlas/Icons#lock", palette::kInkMuted);
    Node* check = AddNode(cell, "Check", {1, 0}, {1, 0}, {1, 0}, {-8, 8}, {36, 36});
    auto* checkBadge = check->AddComponent<Shape>();
    checkBadge->SetKind(ShapeKind::Ellipse);
    checkBadge->SetColor(palette::kSuccess);
    checkBadge->SetRaycastTarget(false);
    AddIcon(AddStretched(check, "Icon", 5), "Atlas/Icons#check", palette::kOnAccent);
    return cell;
}

// Levels count from 1. With currentLevel 7, index 5 is level 6 and solved, index 6 is the current
// level, and index 7 is level 8 and locked.
void WidgetGallery::FillLevelCell(Node* cell, int index, int currentLevel) {
    const int level = index + 1;
    const bool solved = level < currentLevel, current = level == currentLevel;
    cell->SetName("Level" + std::to_string(level));
    auto* card = cell->GetComponent<Shape>();
    card->SetColor(current  ? palette::kAccent
                   : solved ? palette::kSurface
                            : palette::kSurfaceSunken);
    // The zero width matters on a recycled cell, where it removes the outline of a solved level.
    card->SetOutline(solved ? 2.0f : 0.0f, palette::kGridLine);
    auto* number = cell->Find("Number")->GetComponent<Text>();
    number->SetText(level > currentLevel ? "" : std::to_string(level));
    number->SetColor(current ? palette::kOnAccent : palette::kInk);
    // Both marks are set either way on each fill, so none is left over from the cell's last level.
    cell->Find("Lock")->SetActive(level > currentLevel);
    cell->Find("Check")->SetActive(solved);
    cell->GetComponent<Button>()->SetInteractable(level <= currentLevel);
}

// Each reference may be empty, and then only its own part of the screen stays unwired.
void WidgetGallery::Awake() {
    if (ListView* list = list_.Get()) {
        // The factory and the fill callback are in place before the count is set, so the list has
        // what it needs once it has items.
        list->SetCellFactory([](Node* content) { return BuildListRow(content); });
        list->SetFillCallback([](Node* row, int index) { FillListRow(row, index); });
        list->SetItemCount(kListItems);
    }
    if (GridView* grid = grid_.Get()) {
        grid->SetCellFactory([](Node* content) { return BuildLevelCell(content); });
        // Copied into the callback, so a later change of currentLevel_ would not reach the cells.
        int current = currentLevel_;
        grid->SetFillCallback(
            [current](Node* cell, int index) { FillLevelCell(cell, index, current); });
        grid->SetItemCount(kGridItems);
    }
    if (Button* play = playButton_.Get()) {
        play->onClick.AddListener([this] {
            coins_ += 50;
            ShowCoins();
            if (ParticleEmitter* confetti = confetti_.Get()) confetti->Play();
        });
    }
    if (InputField* field = codeField_.Get()) {
        field->onEndEdit.AddListener([this](const std::string& code) {
            if (Text* echo = codeEcho_.Get()) {
                echo->SetText(code.empty() ? "Type a code and press Return" : "Code: " + code);
            }
        });
    }
    if (ToggleGroup* tiers = tiers_.Get()) {
        // The tabs are the group's children; they join the group when they are enabled.
        for (Toggle* tier : tiers->GetNode()->GetComponentsInChildren<Toggle>(true)) {
            // The name is copied now; renaming the node later doesn't change the caption.
            std::string name = tier->GetNode()->Name();
            tier->onValueChanged.AddListener([this, name](bool on) {
                // Changing tier raises an event from the toggle going off as well as from the one
                // coming on; only the latter may write the caption.
                if (Text* caption = tierCaption_.Get(); caption != nullptr && on) {
                    caption->SetText("Tier: " + name);
                }
            });
        }
    }
    if (Button* opener = dialogOpener_.Get()) opener->onClick.AddListener([this] { OpenDialog(); });
    if (Button* back = backButton_.Get()) {
        back->onClick.AddListener([this] {
            // A dialog that is fading out is still active, so a press during the fade counts as
            // closing, not quitting.
            if (Node* dialog = dialog_.Get(); dialog != nullptr && dialog->ActiveSelf()) {
                CloseDialog();
            } else {
                GetEngine().RequestQuit();
            }
        });
    }
    for (const Ref<Node>& closer : dialogClosers_) {
        // Empty entries and nodes without a button are passed over.
        if (Button* button = closer ? closer->GetComponent<Button>() : nullptr) {
            button->onClick.AddListener([this] { CloseDialog(); });
        }
    }
    ShowCoins();
}

// Unlike the back button, the key never asks to quit here.
void WidgetGallery::Update() {
    if (!GetEngine().GetInput().BackPressedThisFrame()) return;
    if (Node* dialog = dialog_.Get(); dialog != nullptr && dialog->ActiveSelf()) CloseDialog();
}

CanvasGroup* WidgetGallery::DialogGroup() const {
    Node* dialog = dialog_.Get();
    return dialog ? dialog->GetComponent<CanvasGroup>() : nullptr;
}

void WidgetGallery::OpenDialog() {
    Node* dialog = dialog_.Get();
    CanvasGroup* group = DialogGroup();
    Node* card = dialogCard_.Get();
    if (dialog == nullptr || group == nullptr || card == nullptr) return;
    // A closing fade left running would go on to deactivate the dialog just reopened.
    GetEngine().Tweens().Kill(group);
    GetEngine().Tweens().Kill(card);
    dialog->SetActive(true);
    group->SetAlpha(0);
    // Undoes what CloseDialog set; without it a reopened dialog would take no input.
    group->SetInteractable(true);
    card->SetLocalScale({metrics::kDialogStartScale, metrics::kDialogStartScale});
    // Entering eases out; on real time, so a paused game still gets its dialogs.
    DOFade(group, 1, metrics::kMotionMedium)->SetEase(Ease::OutQuad)->SetRealTime(true);
    DOScale(card, 1.0f, metrics::kMotionLong)->SetEase(Ease::OutCubic)->SetRealTime(true);
}

void WidgetGallery::CloseDialog() {
    Node* dialog = dialog_.Get();
    CanvasGroup* group = DialogGroup();
    Node* card = dialogCard_.Get();
    if (dialog == nullptr || group == nullptr || card == nullptr || !dialog->ActiveSelf()) return;
    GetEngine().Tweens().Kill(group);
    GetEngine().Tweens().Kill(card);
    group->SetInteractable(false);  // no second close while it leaves
    // Held as a Ref because the node may be destroyed before the fade ends; the callback then
    // finds null and does nothing.
    Ref<Node> leaving = dialog;
    DOFade(group, 0, metrics::kMotionShort)
        ->SetEase(Ease::InQuad)
        ->SetRealTime(true)
        ->OnComplete([leaving] {
            if (Node* node = leaving.Get()) node->SetActive(false);
        });
    // The card isn't scaled back afterwards, since OpenDialog sets its starting scale each time.
    DOScale(card, 0.95f, metrics::kMotionShort)->SetEase(Ease::InQuad)->SetRealTime(true);
}

void WidgetGallery::ShowCoins() {
    if (Text* label = coinLabel_.Get()) {
        std::string digits = std::to_string(coins_);
        std::string grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
            // A comma goes in where a multiple of three digits remains. For 1250, at i = 1 three
            // remain, giving "1,250"; for 320 the test i > 0 prevents a leading comma.
            if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
            grouped += digits[i];
        }
        label->SetText(grouped);
    }
}

// A reference missing from this list would stay empty, and Awake would skip its wiring.
void WidgetGallery::DeclareFields(FieldVisitor& f) {
    f.ComponentField("list", list_);
    f.ComponentField("grid", grid_);
    f.ComponentField("playButton", playButton_);
    f.ComponentField("confetti", confetti_);
    f.ComponentField("coinLabel", coinLabel_);
    f.ComponentField("codeField", codeField_);
    f.ComponentField("codeEcho", codeEcho_);
    f.ComponentField("tiers", tiers_);
    f.ComponentField("tierCaption", tierCaption_);
    f.NodeField("dialog", dialog_);
    f.NodeField("dialogCard", dialogCard_);
    f.ComponentField("dialogOpener", dialogOpener_);
    f.ComponentField("backButton", backButton_);
    f.NodeListField("dialogClosers", dialogClosers_);
    f.Field("coins", coins_);
    f.Field("currentLevel", currentLevel_);
}

}  // namespace platform
