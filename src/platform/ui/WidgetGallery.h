// The behaviour of the gallery screen UI/WidgetGallery: the template lays out one of every
// widget in the visual style; this fills what is made at run time (the list's rows, the level
// grid's cells) and wires the controls to each other so a reviewer can try them: Play bursts
// confetti and adds coins, toggles and tabs change their captions, the code field echoes what
// was entered, and the settings button opens a dialog over a dimmer that grows from 0.9 as it
// fades in, and shrinks and fades out when closed. The back key closes the dialog; the back
// button, with no dialog open, leaves by the orderly quit path.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {

class Button;
class CanvasGroup;
class GridView;
class InputField;
class ListView;
class ParticleEmitter;
class Text;
class Toggle;
class ToggleGroup;

class WidgetGallery : public Component {
  public:
    int Coins() const { return coins_; }
    void OpenDialog();
    void CloseDialog();

    void Awake() override;
    void Update() override;
    void DeclareFields(FieldVisitor& f) override;

    // Cells of the gallery's list and grid (also a small example of cells made in code).
    static Node* BuildListRow(Node* parent);
    static void FillListRow(Node* row, int index);
    static Node* BuildLevelCell(Node* parent);
    static void FillLevelCell(Node* cell, int index, int currentLevel);

  private:
    void ShowCoins();
    CanvasGroup* DialogGroup() const;

    Ref<ListView> list_;
    Ref<GridView> grid_;
    Ref<Button> playButton_;
    Ref<ParticleEmitter> confetti_;
    Ref<Text> coinLabel_;
    Ref<InputField> codeField_;
    Ref<Text> codeEcho_;
    Ref<ToggleGroup> tiers_;
    Ref<Text> tierCaption_;
    Ref<Node> dialog_;
    Ref<Node> dialogCard_;
    Ref<Button> dialogOpener_;
    Ref<Button> backButton_;
    std::vector<Ref<Node>> dialogClosers_;
    int coins_ = 1250;
    int currentLevel_ = 7;
};

}  // namespace platform
