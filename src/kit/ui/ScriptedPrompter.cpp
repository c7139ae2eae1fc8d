/*
 * Answers prompts for tests from two queues, one of buttons for message boxes and one of texts for
 * the text and file prompts, and appends each prompt to records before answering it. Each queue is
 * consumed front first and advances on its own, so buttons are matched only against messages and
 * texts only against text and chooser prompts, each in the order they are asked.
 */
#include "kit/ui/ScriptedPrompter.h"

namespace kit::ui {

// Keeps message boxes only; password, input and chooser prompts are recorded too but left out
// here.
QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const PromptRecord& r : records)
        if (r.kind == PromptRecord::Kind::Message) out << r.text;
    return out;
}

Button ScriptedPrompter::message(const Message& m) {
    records.push_back({PromptRecord::Kind::Message, m.caption, m.text, m.icon, m.buttons});
    if (!buttons_.empty()) {
        Button b = buttons_.front();
        buttons_.pop_front();
        return b;
    }
    // Without a queued answer the first of these that the box offers wins, in this order rather
    // than the flag order: Ok|Cancel answers Ok, Yes|No answers Yes, Abort|Retry|Ignore answers
    // Retry.
    for (Button b : {Button::Ok, Button::Yes, Button::Retry, Button::Abort, Button::Ignore, Button::No, Button::Cancel})
        if (m.buttons.testFlag(b)) return b;
    // A box offering none of the listed buttons still answers Ok.
    return Button::Ok;
}

std::optional<QString> ScriptedPrompter::nextText(PromptRecord::Kind kind, const QString& caption, const QString& prompt) {
    // Initial text, folder and filter are not recorded; the choosers pass an empty prompt.
    records.push_back({kind, caption, prompt, Icon::None, {}});
    // An empty queue answers nullopt, as Cancel would; a queued nullopt also cancels and uses up
    // its turn.
    if (texts_.empty()) return std::nullopt;
    auto t = texts_.front();
    texts_.pop_front();
    return t;
}

std::optional<QString> ScriptedPrompter::password(const QString& caption, const QString& prompt, const QString&) {
    return nextText(PromptRecord::Kind::Password, caption, prompt);
}
std::optional<QString> ScriptedPrompter::input(const QString& caption, const QString& prompt, const QString&) {
    return nextText(PromptRecord::Kind::Input, caption, prompt);
}
std::optional<QString> ScriptedPrompter::openFile(const QString& caption, const QString&, const QString&) {
    return nextText(PromptRecord::Kind::OpenFile, caption, QString());
}
std::optional<QString> ScriptedPrompter::saveFile(const QString& caption, const QString&, const QString&) {
    return nextText(PromptRecord::Kind::SaveFile, caption, QString());
}
std::optional<QString> ScriptedPrompter::chooseFolder(const QString& caption, const QString&) {
    return nextText(PromptRecord::Kind::Folder, caption, QString());
}

} // namespace kit::ui
