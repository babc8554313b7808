#pragma once
// The construction tools of the main window: each active tool is a mouse
// function on a stack. A function holds the tool's event procedures, its
// cursor, the button that started it and the main-window fields it borrows;
// the fields get their values back when the function is popped.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "cad/cadtypes.h"
#include "foundation/ui/Mausprozeduren.h"

class QAbstractButton;
class QObject;
class TMouseFunction;

// A corner a tool collects while it builds a face or a chain: a filled black
// square of 10 x 10 pixels at its screen position.
class TNeuPunkt : public TPunkt {
public:
    using TPunkt::TPunkt;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

// The marker of "no point yet" of the outline dialogs.
inline constexpr RPunkt KeinPunkt{-11000, 0, 0};

// The end procedure of a tool. Sender: the function itself.
using TEndeProc = TProc<void(TMouseFunction* sender)>;

class TMouseFunction {
public:
    // Takes the procedures and reads the value of every borrowed field now.
    TMouseFunction(TMausDownProc mouseDown, TMausMoveProc mouseMove, TMausUpProc mouseUp, TEndeProc endeProc,
                   TPunktProc punktProc, qint32 cursor, QAbstractButton* button, bool punktfunktionenAktiv,
                   bool hilfslinienAktiv, const std::vector<TGeliehen>& variablen, TTastenProc keyDown = {},
                   TTastenProc keyUp = {});
    // Neither ends the tool nor gives the fields back.
    ~TMouseFunction();
    TMouseFunction(const TMouseFunction&) = delete;
    TMouseFunction& operator=(const TMouseFunction&) = delete;

    TMausDownProc MouseDown;
    TMausMoveProc MouseMove;
    TMausUpProc MouseUp;
    TEndeProc EndeProc;
    TPunktProc PunktProc;
    TTastenProc KeyDown;
    TTastenProc KeyUp;
    qint32 Cursor = 1;
    // Guarded: a button that was deleted meanwhile reads as none.
    QPointer<QAbstractButton> Button;
    bool PunktfunktionenAktiv = false;
    bool HilfslinienAktiv = false;
    // One restore step per borrowed field, in the order of the push.
    std::vector<std::function<void()>> Werte;
    // The end procedure runs; a pop from inside it does not call it again.
    bool Endet = false;
    // Floating windows the tool opened; they close when the tool goes.
    std::vector<QPointer<QWidget>> Dialoge;

    QAbstractButton* GetSpeedButton() const;
    // Gives every borrowed field its value of the push back, in order.
    void WerteZurueck();
    // Closes the registered windows (once).
    void DialogeSchliessen();
};

// The stack, index 0 at the bottom; owns its entries.
class TMouseFunctionList {
public:
    int Count() const { return int(m_items.size()); }
    TMouseFunction* GetItem(int i) const { return i >= 0 && i < Count() ? m_items[size_t(i)].get() : nullptr; }
    void Add(std::shared_ptr<TMouseFunction> f) { m_items.push_back(std::move(f)); }
    TMouseFunction* GetTop() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    // Shared, so that a caller can keep the entry alive while its procedures run.
    std::shared_ptr<TMouseFunction> TopHalten() const { return m_items.empty() ? nullptr : m_items.back(); }
    // Takes the top entry off the stack.
    std::shared_ptr<TMouseFunction> TakeTop();
    void Clear() { m_items.clear(); }

private:
    std::vector<std::shared_ptr<TMouseFunction>> m_items;
};
