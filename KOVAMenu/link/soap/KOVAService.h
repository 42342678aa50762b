#pragma once
#include <QByteArray>
#include <memory>

class KOVAServiceBinding;

// The point-of-sale server's SOAP service.
class KOVAService {
public:
    static constexpr const char* NamespaceURI = "urn:KOVALibrary-KOVAService";
    // "KOVAMenu/" and the version.
    static QByteArray userAgent();
    static constexpr const char* DefaultAddress = "http://127.0.0.1:8009/SOAP?service=KOVAService";

    // Registers the service's prefixes; runs once, before first use.
    static void initialize();
    // A new binding on the built-in address; callers set their own with setAddress().
    static std::shared_ptr<::KOVAServiceBinding> KOVAServiceBinding();
};
