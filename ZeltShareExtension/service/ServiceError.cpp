#include "ServiceError.h"

#include <QCoreApplication>

namespace ServiceText {
QString signInFirst()
{
    return QCoreApplication::translate("ServiceText", "Open Zelt and sign in first.");
}
QString keyringUnavailable()
{
    return QCoreApplication::translate(
        "ServiceText", "The keyring is locked or unreachable. Unlock it, then share again.");
}
QString invalidResponse()
{
    return QCoreApplication::translate("ServiceText", "Zelt did not return a valid response.");
}
QString couldNotReceive()
{
    return QCoreApplication::translate("ServiceText", "Zelt could not receive the share.");
}
QString unreachable()
{
    return QCoreApplication::translate("ServiceText", "Zelt could not be reached.");
}
QString invalidUploadResponse()
{
    return QCoreApplication::translate("ServiceText",
                                       "The file upload did not return a valid response.");
}
QString passkeyRequired()
{
    return QCoreApplication::translate("ServiceText",
                                       "Authenticate with your passkey to send this.");
}
QString timedOut()
{
    return QCoreApplication::translate("ServiceText", "The request timed out.");
}
QString proxyNeedsCredentials()
{
    return QCoreApplication::translate(
        "ServiceText", "The proxy needs a user name and password: give them in the proxy "
                       "address (http://user:password@proxy:port), or check the ones given.");
}
} // namespace ServiceText

ShareError::ShareError(const QString &description)
    : UserFacingError(description.toStdString())
    , m_description(description)
{}

PasskeyRequiredError::PasskeyRequiredError()
    : UserFacingError("passkey required")
{}

TransportError::TransportError(QNetworkReply::NetworkError code, const QString &description)
    : UserFacingError(description.toStdString())
    , m_code(code)
    , m_description(description)
{}

QString userFacingMessage(std::exception_ptr error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const UserFacingError &e) {
        return e.errorDescription();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return ServiceText::couldNotReceive();
    }
}
