/*
 * Turns exceptions into text, converting the UTF-16 message to UTF-8 on demand.
 */
#include "foundation/SysUtils.h"

const char* Exception::what() const noexcept
{
    // Cached in a member because the returned pointer must outlive this call.
    if (m_what.isEmpty())
        m_what = m_message.toUtf8();
    return m_what.constData();
}

QString ExceptionClassName(const std::exception& e)
{
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->ClassName();
    return QStringLiteral("Exception");
}

QString ExceptionMessage(const std::exception& e)
{
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}
