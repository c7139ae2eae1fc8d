#pragma once
// A prompter for tests: answers from a script and records every prompt it was shown.
#include "kit/ui/Prompts.h"

#include <QList>
#include <QVariant>
#include <deque>

namespace kit::ui {

struct PromptRecord {
    enum class Kind { Message, Password, Input, OpenFile, SaveFile, Folder } kind = Kind::Message;
    QString caption;
    QString text;   // message text or prompt
    Icon icon = Icon::None;
    Buttons buttons;
};

class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() { setPrompter(this); }
    ~ScriptedPrompter() override { setPrompter(nullptr); }

    // Queue answers in the order the prompts will come. A message without a queued answer
    // gets its first button (Ok, Yes ...); a text prompt without one is cancelled.
    void answer(Button b) { buttons_.push_back(b); }
    void answerText(std::optional<QString> t) { texts_.push_back(std::move(t)); }

    QList<PromptRecord> records;
    // Texts of all messages shown, in order.
    QStringList texts() const;
    const PromptRecord& lastRecord() const { return records.back(); }
    void clear() { records.clear(); buttons_.clear(); texts_.clear(); }

    Button message(const Message& m) override;
    std::optional<QString> password(const QString& caption, const QString& prompt, const QString& initial) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& initial) override;
    std::optional<QString> openFile(const QString& caption, const QString& dir, const QString& filter) override;
    std::optional<QString> saveFile(const QString& caption, const QString& dir, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& dir) override;

private:
    std::optional<QString> nextText(PromptRecord::Kind kind, const QString& caption, const QString& prompt);
    std::deque<Button> buttons_;
    std::deque<std::optional<QString>> texts_;
};

} // namespace kit::ui
