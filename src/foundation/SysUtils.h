#pragma once
// The exception classes of the system. Every error the model raises derives
// from `Exception`, which carries the Pascal class name shown in logs and
// message boxes ("EReadError: ...").

#include <QString>
#include <QByteArray>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(const QString& message) : m_message(message) {}
    ~Exception() override = default;

    const QString& Message() const { return m_message; }
    void SetMessage(const QString& message) { m_message = message; m_what.clear(); }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    // True for exceptions of this class or one derived from it, by Pascal name.
    virtual bool InheritsFrom(const QString& className) const { return className == QLatin1String("Exception"); }
    const char* what() const noexcept override;

private:
    QString m_message;
    mutable QByteArray m_what;
};

// Declares an exception class `Name` derived from `Base` with the Pascal class name "Name".
#define HUBRIN_DECLARE_EXCEPTION(Name, Base)                                                \
    class Name : public Base {                                                              \
    public:                                                                                 \
        using Base::Base;                                                                   \
        QString ClassName() const override { return QStringLiteral(#Name); }                \
        bool InheritsFrom(const QString& className) const override                          \
        { return className == QLatin1String(#Name) || Base::InheritsFrom(className); }      \
    }

// The silent abort: the user interface never reports it.
HUBRIN_DECLARE_EXCEPTION(EAbort, Exception);
HUBRIN_DECLARE_EXCEPTION(EConvertError, Exception);
HUBRIN_DECLARE_EXCEPTION(EStreamError, Exception);
HUBRIN_DECLARE_EXCEPTION(EFilerError, EStreamError);
HUBRIN_DECLARE_EXCEPTION(EReadError, EFilerError);
HUBRIN_DECLARE_EXCEPTION(EWriteError, EFilerError);
HUBRIN_DECLARE_EXCEPTION(EFOpenError, EStreamError);
HUBRIN_DECLARE_EXCEPTION(EFCreateError, EStreamError);
HUBRIN_DECLARE_EXCEPTION(EListError, Exception);
HUBRIN_DECLARE_EXCEPTION(EInOutError, Exception);
HUBRIN_DECLARE_EXCEPTION(EOSError, Exception);
HUBRIN_DECLARE_EXCEPTION(EArgumentException, Exception);
HUBRIN_DECLARE_EXCEPTION(EInvalidOperation, Exception);
HUBRIN_DECLARE_EXCEPTION(EInvalidPointer, Exception);
HUBRIN_DECLARE_EXCEPTION(EInvalidCast, Exception);
HUBRIN_DECLARE_EXCEPTION(EOutOfMemory, Exception);
HUBRIN_DECLARE_EXCEPTION(EExternal, Exception);
HUBRIN_DECLARE_EXCEPTION(EIntError, EExternal);
HUBRIN_DECLARE_EXCEPTION(EDivByZero, EIntError);
HUBRIN_DECLARE_EXCEPTION(ERangeError, EIntError);
HUBRIN_DECLARE_EXCEPTION(EIntOverflow, EIntError);
HUBRIN_DECLARE_EXCEPTION(EMathError, EExternal);
HUBRIN_DECLARE_EXCEPTION(EInvalidOp, EMathError);
HUBRIN_DECLARE_EXCEPTION(EZeroDivide, EMathError);
HUBRIN_DECLARE_EXCEPTION(EOverflow, EMathError);
HUBRIN_DECLARE_EXCEPTION(EUnderflow, EMathError);

// Class name and message of any exception, for logs: a foreign std::exception
// reports its what() under the class name "Exception".
QString ExceptionClassName(const std::exception& e);
QString ExceptionMessage(const std::exception& e);
