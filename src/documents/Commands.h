#pragma once
// How the document windows run their commands: a refusal of the service shows its text and
// ends the command, a question answered Cancel ends it silently, any other error reaches the
// application error window.
#include "documents/engine/Operator.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace documents {

// Runs f; answers whether it ran to its end.
bool runCommand(const std::function<void()>& f, const QString& sender = QString());
// Runs f under a guard: any refusal (after its own message), cancelled question or failure
// ends it with failureText; an empty failureText runs it as runCommand does. Answers whether it
// ran to its end.
bool runGuarded(const std::function<void()>& f, const QString& failureText, const QString& sender = QString());
// Runs a command of a form on its document (runGuarded). A document voided or deleted at
// another workstation meanwhile sets *gone (the form closes); one posted meanwhile, or whose
// header another workstation changed, is read again by `reread(posted)` before the refusal is
// said (posted true: the form shows it as posted).
bool runOnDocument(const std::function<void()>& f, const QString& failureText, const QString& sender,
                   const std::function<void(bool posted)>& reread, bool* gone);
// An OK/Cancel question captioned "提示！"; Cancel ends the command (kit::Abort).
void ask(const QString& text);
// Every question in turn (the stock questions of a post or reversal).
void askAll(const QStringList& questions);
// The logged-in operator as the main window's state holds him.
Operator currentOperator();

} // namespace documents
