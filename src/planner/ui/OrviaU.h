#pragma once
// The host window of the roof-window assistant. Every way of closing it
// (the close box, the system menu, "Artikel ins Projekt übernehmen") first
// hands the planning to the project; a hand-over that fails shows its
// message and keeps the window open. Enter anywhere runs the next step.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class TCADBase;
class TOrviaFrame;
class TRaum;

class TOrviaForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TOrviaForm(QWidget* parent = nullptr);
    ~TOrviaForm() override;

    TOrviaFrame* TOrviaFrame1 = nullptr;

    // Starts the frame on the attic room (a catalogue that does not load
    // raises before anything shows) and shows the assistant modally.
    void Execute(TRaum* raum, TCADBase* gebaeude, int eindeckung);
    // The covering is the project's own: its choice stays locked.
    bool EindeckungFest = false;
    // Shows the started form; tests replace it.
    static inline std::function<void(TOrviaForm&)> Zeigen;

    // The hand-over to the project and the next step; unset parts do nothing.
    std::function<void()> Uebergabe;
    std::function<void()> NaechsterSchritt;

    // The frame's button "Artikel ins Projekt übernehmen": closes as the close box does.
    void TOrviaFrame1BitBtn4Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    bool UebergabeGelungen();
};
