/*
 * Turns a path into a connection ready for writes, or into the reason there is none and whatever
 * rows could be read. Inspection comes first: damage leads to setting aside, salvage and a fresh
 * file, unavailability ends the attempt, and otherwise the file is opened in place. If that open
 * fails for a reason other than a lock, the rows come from the inspected image, so the caller can
 * go on in memory.
 */
#include "platform/store/ReachFile.h"

#include "platform/store/StoreAside.h"
#include "platform/store/StoreInspection.h"
#include "platform/store/StoreSalvage.h"

namespace platform {
namespace {

std::optional<StoreContents> ReadWhole(StoreImage& image) {
    StoreContents contents;
    bool complete = false;
    // Both tables or nothing: the caller may later replace the file's rows with these, and a row
    // missing here would then be lost from the file.
    contents.settings = image.Scan("settings", false, complete);
    if (!complete) return std::nullopt;
    contents.saves = image.Scan("saves", false, complete);
    if (!complete) return std::nullopt;
    return contents;
}

ReachedFile SetAsideAndStartAfresh(const std::string& path, const LogSink& log, bool patient) {
    ReachedFile reached;
    const std::optional<std::string> aside = SetAside(path, reached.failure, log);
    if (!aside) return reached;
    const SalvagedRows salvaged = SalvageRows(*aside);
    const size_t recovered = salvaged.settings.size() + salvaged.saves.size();
    log("store: recovered " + std::to_string(recovered) + " rows of the set-aside database (" +
        std::to_string(salvaged.settings.size()) + " settings, " +
        std::to_string(salvaged.saves.size()) + " saved records); " +
        std::to_string(salvaged.unreadable) + " more were found but could not be read whole");
    // Filled before the new file is opened, so the salvaged rows reach the caller even when the
    // open or PutRows fails.
    reached.held = StoreContents{salvaged.settings, salvaged.saves};
    reached.file = OpenConnection(path, reached.failure, log, patient);
    if (reached.file &&
        !reached.file->PutRows(salvaged.settings, salvaged.saves, false, reached.failure)) {
        reached.file.reset();
    }
    return reached;
}

}  // namespace

ReachedFile ReachFile(const std::string& path, const LogSink& log, bool patient) {
    Inspection look = Inspect(path);
    if (look.verdict == Inspection::Verdict::Damaged) {
        log("store: " + path + " cannot be used: " + look.failure.message);
        return SetAsideAndStartAfresh(path, log, patient);
    }
    ReachedFile reached;
    if (look.verdict == Inspection::Verdict::Unavailable) {
        reached.failure = look.failure;
        return reached;
    }
    reached.file = OpenConnection(path, reached.failure, log, patient);
    if (reached.file) return reached;
    // It passed the look, so what stopped it now is taken as passing.
    if (reached.failure.problem == SaveProblem::None)
        reached.failure.problem = SaveProblem::IoError;
    // A failed quick_check in OpenConnection sets this flag too; it is cleared because this path
    // leaves the file in place.
    reached.failure.damaged = false;
    // Under another program's lock the file may be changing: what it held a moment ago is no
    // base for this run to replace it with.
    if (reached.failure.problem != SaveProblem::Locked)
        reached.held = look.image ? ReadWhole(*look.image) : StoreContents{};
    return reached;
}

}  // namespace platform
