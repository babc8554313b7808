#pragma once
// The event procedures of the mouse tools, which the main window and the
// modules' own project windows stack alike: a callable with the identity of
// the member function and object it is bound to, and the fields a tool
// borrows and gives back.

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

class QObject;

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
