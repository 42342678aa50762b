#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

class KOVAServiceBinding;

// The point-of-sale server's SOAP service.
class KOVAService {
public:
    static constexpr const char* NamespaceURI = "urn:KOVALibrary-KOVAService";
    // "KOVAMenu/" and the version.
    static QByteArray userAgent();
    // The built-in address: the SOAP service on this machine's port 8009.
    static QString defaultAddress();

    // Registers the service's prefixes; runs once, before first use.
    static void initialize();
    // A new binding on the built-in address; callers set their own with setAddress().
    static std::shared_ptr<::KOVAServiceBinding> KOVAServiceBinding();
};
