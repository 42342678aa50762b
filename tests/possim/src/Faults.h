#pragma once
#include <QString>

namespace possim {

// What the simulator does wrong on purpose. Settable from tests and from the command line.
struct Faults {
    enum class Soap {
        None,
        NoAnswer,          // accept the request, never answer (held past the terminal's time-outs)
        DropConnection,    // close the connection without a reply
        SoapFault,         // answer a SOAP fault
        NonXml,            // answer 200 with a body that is not XML
        WrongContentType,  // a correct envelope with Content-Type text/plain
        Http404,
        Http500,
    };
    Soap soap = Soap::None;
    int soapFaultsLeft = -1;   // how many SOAP exchanges the fault hits (-1: all)
    int slowMs = 0;            // delay every reply (SOAP and HTTP) by this many milliseconds

    enum class Http { None, Http404, Http500, CutOff, SizeMismatch, NoAnswer };
    Http http = Http::None;    // for "/db/<file>" and "info.xml"
    qint64 cutOffAfter = 0;    // CutOff: bytes sent before the connection is closed
    qint64 sizeDelta = 0;      // SizeMismatch: announced length = real length + delta

    bool discoverySilent = false; // do not answer "getServiceIP"
};

} // namespace possim
