/*
 * Fills a reusable grid item from a level record and the player's settings. Two flags, solved and
 * next, decide which parts are visible and which picture the lock image carries. Names that are
 * too long are shortened by trying texts in the label itself and counting its lines, so the result
 * follows the label's real layout.
 */
#include "menus/levelchoice/LevelCell.h"

#include <vector>

#include "levels/ModData.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"
#include "records/DataController.h"

namespace menus {

namespace {

constexpr int kNameLines = 2;

// Picture names run from "Cat" to "Woman in manual wheelchair: facing right": a name longer
// than the label's lines is cut at a character and ends in an ellipsis.
void SetFittedName(platform::Text& label, const std::string& name) {
    label.SetText(name);
    if (label.LineCount() <= kNameLines) return;
    std::vector<size_t> ends;  // byte offsets where a character ends
    for (size_t i = 1; i <= name.size(); ++i) {
        // A byte that is not of the form 10xxxxxx starts a new character, so the one before it
        // ends at i. For "né" (6E C3 A9) the ends are 1 and 3. The size test comes first to cover
        // the end of the string.
        if (i == name.size() || (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    }
    // The longest prefix that fits, found by halving: a handful of layouts per long name.
    size_t low = 0, high = ends.size();
    // Here low is the largest character count seen to fit with the ellipsis (0 is untried) and
    // high is a count taken as too long. With 10 characters the first try is 5, then 7 if it fits
    // or 2 if not.
    while (low + 1 < high) {
        const size_t mid = (low + high) / 2;
        label.SetText(name.substr(0, ends[mid - 1]) + "…");
        if (label.LineCount() <= kNameLines) {
            low = mid;
        } else {
            high = mid;
        }
    }
    // When low is 0 there is no ends[low - 1] to read, and the label gets the ellipsis alone.
    std::string kept = low == 0 ? std::string() : name.substr(0, ends[low - 1]);
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    // Set once more because the last try may have left a text that was too long.
    label.SetText(kept + "…");
}

}  // namespace

void LevelCell::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("proObject", proObject);
    f.NodeField("nameObject", nameObject);
    f.NodeField("frame", frame);
    f.ComponentField("Icon", Icon);
    f.ComponentField("mapLock", mapLock);
    f.ComponentField("pro", pro);
    f.ComponentField("mapName", mapName);
    f.ComponentField("mapNo", mapNo);
    f.Field("thelock", thelock);
    f.Field("wenhao", wenhao);
}

void LevelCell::UpdateCell(platform::Node* /*holder*/, const records::LevelInfomation& data) {
    const records::SetData& set = records::DataController::Ins()->SetData();
    const int n = data.LevelNo;
    const bool solved = !data.isLocked;
    // Once all levels are passed no item counts as next, not even the one numbered curMaxLevel.
    const bool next = n == set.curMaxLevel && !set.isPassAllLevels;
    if (nameObject) nameObject->SetActive(solved);
    if (Icon) Icon->GetNode()->SetActive(solved);
    if (mapLock) mapLock->GetNode()->SetActive(!solved);
    if (proObject) proObject->SetActive(next);
    if (frame) frame->SetActive(n == set.curLevel);
    if (mapNo) mapNo->SetText(std::to_string(n));
    levels::ModData* catalogue = levels::ModData::Ins();
    if (!solved) {
        if (mapLock) {
            // One image serves both the lock and the question mark, so sprite, size and tint are
            // renewed together. The size is taken after the sprite is set, so it belongs to the
            // new picture.
            mapLock->SetSprite(next ? wenhao : thelock);
            mapLock->SetNativeSize();
            mapLock->SetColor(next ? platform::palette::kAccent : platform::palette::kInkMuted);
        }
        if (next && pro) pro->SetFillAmount(data.pro);
    } else if (catalogue != nullptr) {
        if (Icon) Icon->SetSprite(catalogue->GetLevelSprite(n));
        if (mapName) SetFittedName(*mapName, catalogue->GetLevelName(n));
    }
}

}  // namespace menus
