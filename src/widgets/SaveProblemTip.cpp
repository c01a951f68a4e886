/*
 * Polls the store's problem state on each update and passes a text to CommonTip when the state
 * differs from the last one announced.
 */
#include "widgets/SaveProblemTip.h"

#include "platform/engine/Engine.h"
#include "platform/store/PlayerDatabase.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace widgets {

using platform::SaveProblem;
using text::LString;

std::string SaveProblemTip::BannerText(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::DiskFull:
            return text::LocalizedUtil::T(LString::SAVE_PROBLEM_DISK_FULL);
        case SaveProblem::NoPermission:
            return text::LocalizedUtil::T(LString::SAVE_PROBLEM_NO_PERMISSION);
        case SaveProblem::IoError:
            return text::LocalizedUtil::T(LString::SAVE_PROBLEM_IO_ERROR);
        case SaveProblem::Locked:
            return text::LocalizedUtil::T(LString::SAVE_PROBLEM_LOCKED);
        case SaveProblem::None:
            break;
    }
    return text::LocalizedUtil::T(LString::SAVE_PROBLEM_GONE);
}

void SaveProblemTip::Update() {
    const SaveProblem now = GetEngine().Database().Problem();
    if (now == shown_) return;
    // Recorded along with the announcement, so a lasting problem is shown once and not on every
    // frame. Going from None to DiskFull and back gives two messages; starting at None gives no
    // message.
    shown_ = now;
    CommonTip::Show(BannerText(now));
}

}  // namespace widgets
