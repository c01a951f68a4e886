/*
 * Turns a typed code into items. OnClickOk takes the text, GetRedeemReward sends it to the
 * platform centre, and OnRedeemAnswer gives the rewards, empties the entry and slides the panel
 * out, or shows the error and leaves the panel open. waiting_ is set from the request to its
 * answer and blocks a second one. GiveRewards does not depend on the panel, so an answer can be
 * paid out after the panel is gone.
 */
#include "economy/RedeemChoose.h"

#include "client/VelGameCenter.h"
#include "economy/CommonMod.h"
#include "economy/ItemType.h"
#include "foundation/core/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace economy {

namespace {

// Keeps a number that kItemTypes does not list from reaching ChangeItemAmount.
bool IsKnown(ItemType type) {
    for (ItemType known : kItemTypes) {
        if (known == type) return true;
    }
    return false;
}

// A number passes when it equals its own whole-number form: 5 and 5.0 do, 5.5 does not. IsNumber
// comes first so that only numbers are converted.
bool IsWholeNumber(const json::JToken& token) {
    return token.IsNumber() && token.AsDouble() == static_cast<double>(token.AsLong());
}

// Adds each readable [item type, amount] pair of the answer; the unreadable ones are logged.
void GiveRewards(const json::JToken& ret) {
    if (!ret.IsArray()) {
        foundation::Log("RedeemChoose: the redeem answer is not a list of rewards; nothing given");
        return;
    }
    CommonMod* items = CommonMod::Ins();
    int index = 0;
    for (const json::JToken& pair : ret.AsArray()) {
        // The index also counts skipped entries, so the logged number is the position in the
        // answer, from 0: a bad second entry is logged as reward 1.
        const std::string where = "RedeemChoose: reward " + std::to_string(index++);
        if (!pair.IsArray() || pair.Count() != 2 || !IsWholeNumber(pair[0]) ||
            !IsWholeNumber(pair[1])) {
            foundation::Log(where + " is not a pair of whole numbers; skipped");
            continue;
        }
        const ItemType type = pair[0].AsEnum<ItemType>();
        if (!IsKnown(type)) {
            foundation::Log(where + " is of an unknown item type " + pair[0].ToString() +
                            "; skipped");
            continue;
        }
        // Checked per reward and not before the loop, so that each reward that is lost gets its
        // own log line.
        if (items == nullptr) {
            foundation::Log(where + " cannot be given: there is no item module");
            continue;
        }
        items->ChangeItemAmount(type, pair[1].AsInt());
    }
}

}  // namespace

void RedeemChoose::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("InputField", InputField);
    f.ComponentField("OkBtn", okBtn_);
    f.ComponentField("BackBtn", backBtn_);
}

void RedeemChoose::Awake() {
    if (okBtn_) okBtn_->onClick.AddListener(this, &RedeemChoose::OnClickOk);
    if (backBtn_) backBtn_->onClick.AddListener(this, &RedeemChoose::OnClickBack);
}

void RedeemChoose::OnDestroy() {
    if (okBtn_) okBtn_->onClick.RemoveListener(this, &RedeemChoose::OnClickOk);
    if (backBtn_) backBtn_->onClick.RemoveListener(this, &RedeemChoose::OnClickBack);
}

void RedeemChoose::OnEnable() {
    // The slide starts from where the node stands, which after a finished close is one panel width
    // to the right.
    Slide(kShownAt, false);
}

void RedeemChoose::Slide(platform::Vec2 to, bool hideAtEnd) {
    // A slide-out left running would work against the new slide and could hide a panel that was
    // just shown again.
    if (slide_) slide_->Kill();
    slide_ = platform::DOLocalMove(GetNode(), to, kSlideSeconds);
    if (!slide_) return;
    slide_->SetEase(hideAtEnd ? platform::Ease::InQuad : platform::Ease::OutQuad);
    if (hideAtEnd) {
        platform::Ref<platform::Node> node = GetNode();
        slide_->OnComplete([node] {
            if (node) node->SetActive(false);
        });
    }
}

void RedeemChoose::OnClickOk() {
    const std::string code = InputField ? InputField->GetText() : std::string();
    if (code.empty()) {
        widgets::CommonTip::Show(text::LocalizedUtil::T(text::LString::UI_REDEEMDIALOG_CLICKOK));
        return;
    }
    GetRedeemReward(code);
}

void RedeemChoose::GetRedeemReward(const std::string& code) {
    if (waiting_) return;
    client::VelGameCenter* centre = client::VelGameCenter::Ins();
    if (centre == nullptr) {
        foundation::Log("RedeemChoose: there is no platform centre; the code is not sent");
        // Takes the same path as a network error, so the player sees this text and the entry keeps
        // the code.
        OnRedeemAnswer("no platform centre", "", json::JToken());
        return;
    }
    const json::JObject params{{"appId", centre->AppID()},
                               {"pkgType", centre->PkgType()},
                               {"uid", centre->UserID()},
                               {"code", code},
                               {"lang", kLang}};
    // Set before the request goes out: if the answer came within the call, setting it afterwards
    // would leave the panel waiting for good.
    waiting_ = true;
    platform::Ref<RedeemChoose> self = this;
    centre->RequestAPI(
        kApi, params,
        [self](const std::string& netErr, const std::string& err, const json::JToken& ret) {
            // A panel gone meanwhile: the rewards are the player's all the same.
            if (self) {
                self->OnRedeemAnswer(netErr, err, ret);
            } else if (ret.IsValid()) {
                GiveRewards(ret);
            }
        });
}

void RedeemChoose::OnRedeemAnswer(const std::string& netErr, const std::string& err,
                                  const json::JToken& ret) {
    waiting_ = false;
    // A valid result outranks both error texts. Without one, the network's text is shown before
    // the centre's, and nothing is shown when both are empty.
    if (ret.IsValid()) {
        GiveRewards(ret);
        ClearInputFiled();
        OnClickBack();
        return;
    }
    if (!netErr.empty()) {
        widgets::CommonTip::Show(netErr);
    } else if (!err.empty()) {
        widgets::CommonTip::Show(err);
    }
}

void RedeemChoose::OnClickBack() {
    // Only x changes: a panel 640 wide moves to (640, 72), just its own width away from the shown
    // place.
    Slide({GetNode()->Size().x, kShownAt.y}, true);
}

void RedeemChoose::ClearInputFiled() {
    if (InputField) InputField->SetText("");
}

}  // namespace economy
