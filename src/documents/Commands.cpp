/*
 * Runs a document window's commands inside catch clauses. runCommand shows a Refusal's message,
 * ends silently on kit::Abort and hands any other std::exception to kit::reportError. runGuarded
 * does the same but follows any caught refusal or failure with a fixed failure text. runOnDocument
 * layers on runGuarded: it rereads the document or flags it as gone, then rethrows so the guard
 * still reports. ask throws kit::Abort on Cancel, so each runner ends the command quietly.
 */
#include "documents/Commands.h"

#include "app/Settings.h"
#include "app/State.h"
#include "documents/engine/DocumentService.h"
#include "documents/engine/Refusal.h"
#include "kit/db/Dataset.h"
#include "kit/ui/Prompts.h"

namespace documents {

bool runCommand(const std::function<void()>& f, const QString& sender) {
    try {
        f();
        return true;
    } catch (const Refusal& r) {
        kit::ui::warning(r.message());
    } catch (const kit::Abort&) {
    } catch (const std::exception& e) {
        kit::reportError(e, sender);
    }
    return false;
}

bool runGuarded(const std::function<void()>& f, const QString& failureText, const QString& sender) {
    // With no failure text there is nothing to add after a refusal, so the plain runner's handling
    // applies, including kit::reportError for other errors.
    if (failureText.isEmpty()) return runCommand(f, sender);
    try {
        f();
        return true;
    } catch (const Refusal& r) {
        kit::ui::warning(r.message());
    } catch (const std::exception&) {
        // A question answered Cancel and a failure show the guard's text alone.
    }
    kit::ui::warning(failureText);
    return false;
}

bool runOnDocument(const std::function<void()>& f, const QString& failureText, const QString& sender,
                   const std::function<void(bool posted)>& reread, bool* gone) {
    return runGuarded(
        [&] {
            // Each handler rethrows after its side effect, so runGuarded still shows the refusal's
            // message followed by failureText.
            try {
                f();
            } catch (const DocumentGone&) {
                *gone = true;
                throw;
            } catch (const DocumentPosted&) {
                reread(true);
                throw;
            } catch (const kit::db::StaleRowError&) {
                reread(false);
                throw;
            }
        },
        failureText, sender);
}

void ask(const QString& text) {
    if (!kit::ui::confirm(text, QStringLiteral("提示！"), kit::ui::Icon::Question)) throw kit::Abort();
}

void askAll(const QStringList& questions) {
    for (const QString& q : questions) ask(q);
}

Operator currentOperator() {
    const app::MainState& s = app::state();
    return {s.operatorNo, s.operatorName, s.operatorRights, app::Settings::adminNo()};
}

} // namespace documents
