/*
 * Sets up the SOAP support once per process and creates bindings to the point-of-sale server.
 */
#include "link/soap/KOVAService.h"
#include "link/soap/KOVAServiceBinding.h"
#include "link/soap/SOAPSupport.h"
#include "system/KOVAVersion.h"
#include "system/ServerEndpoints.h"
#include <mutex>

void KOVAService::initialize()
{
    static std::once_flag once;
    // Concurrent first callers wait here until the registration has finished; later calls pass
    // straight through.
    std::call_once(once, [] {
        SOAPSupport::registerNamespace(QStringLiteral("xsd"), QStringLiteral("http://www.w3.org/2001/XMLSchema"));
        SOAPSupport::registerNamespace(QStringLiteral("KOVAService"), QString::fromLatin1(NamespaceURI));
        SOAPSupport::ensureParserInitialised();
    });
}

std::shared_ptr<::KOVAServiceBinding> KOVAService::KOVAServiceBinding()
{
    // Runs first so that the prefixes and the parser are ready before a binding exists.
    initialize();
    // The leading :: selects the class, because this method has the same name.
    return ::KOVAServiceBinding::create(defaultAddress());
}

QString KOVAService::defaultAddress() { return ServerEndpoints::soapAddress(QStringLiteral("127.0.0.1"), QStringLiteral("8009")); }

QByteArray KOVAService::userAgent() { return QByteArray("KOVAMenu/") + kova::kAppVersionText; }
