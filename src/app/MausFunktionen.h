#pragma once
// The construction tools of the main window: each active tool is a mouse
// function on a stack. A function holds the tool's event procedures, its
// cursor, the button that started it and the main-window fields it borrows;
// the fields get their values back when the function is popped.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

class QAbstractButton;
class QObject;
class TMouseFunction;

// The identity of a procedure bound to an object: the object and the member
// function. A free callable has no identity and equals nothing.
struct TProcId {
    const void* objekt = nullptr;
    std::string methode;

    bool Gueltig() const { return objekt != nullptr; }
    bool operator==(const TProcId& other) const
    {
        return Gueltig() && objekt == other.objekt && methode == other.methode;
    }
    bool operator!=(const TProcId& other) const { return !(*this == other); }

    template <class M>
    static TProcId Von(const void* objekt, M methode)
    {
        TProcId id;
        id.objekt = objekt;
        id.methode = typeid(M).name();
        const std::string::size_type n = id.methode.size();
        id.methode.resize(n + sizeof(M));
        std::memcpy(id.methode.data() + n, &methode, sizeof(M));
        return id;
    }
};

// An event procedure of a tool; empty means "none".
template <class Sig>
class TProc;

template <class... A>
class TProc<void(A...)> {
public:
    TProc() = default;
    TProc(std::nullptr_t) {}
    // A free callable (tests, small helpers): no identity.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, A...> &&
                                                !std::is_same_v<std::decay_t<F>, TProc>>>
    TProc(F f) : m_f(std::move(f))
    {
    }
    TProc(std::function<void(A...)> f, TProcId id) : m_f(std::move(f)), m_id(std::move(id)) {}

    explicit operator bool() const { return bool(m_f); }
    void operator()(A... a) const { m_f(std::forward<A>(a)...); }
    const TProcId& Id() const { return m_id; }
    // The same bound procedure (member function and object).
    bool Gleich(const TProc& other) const { return m_f && other.m_f && m_id == other.m_id; }

private:
    std::function<void(A...)> m_f;
    TProcId m_id;
};

// A member function bound to its object, with its identity:
//   Methode(this, &TMassen::MouseProcZoomRechteckDown)
template <class O, class C, class... A>
TProc<void(A...)> Methode(O* objekt, void (C::*methode)(A...))
{
    C* ziel = objekt;
    return TProc<void(A...)>([ziel, methode](A... a) { (ziel->*methode)(std::forward<A>(a)...); },
                             TProcId::Von(ziel, methode));
}

using TMausDownProc = TProc<void(int button, int shift, int x, int y)>;
using TMausMoveProc = TProc<void(int shift, int x, int y)>;
using TMausUpProc = TMausDownProc;
// Sender: the function itself.
using TEndeProc = TProc<void(TMouseFunction* sender)>;
// Sender: the main window, or the button of the function the point is handed to.
using TPunktProc = TProc<void(QObject* sender)>;
using TTastenProc = TProc<void(QObject* sender, int& key, int shift)>;

// A borrowed field: called at the push, it reads the field's value now and
// returns what writes that value back.
using TGeliehen = std::function<std::function<void()>()>;

// Borrows a field of an object through its member pointer.
template <class C, class T>
TGeliehen Leihe(C* objekt, T C::*feld)
{
    return [objekt, feld]() -> std::function<void()> {
        T wert = objekt->*feld;
        return [objekt, feld, wert] { objekt->*feld = wert; };
    };
}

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
