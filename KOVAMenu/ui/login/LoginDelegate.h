#pragma once
#include <QtGlobal>

class Login;

// How the login sheet ended. Every answer is optional: an opener that does not answer an
// outcome is simply not told of it. The sheet never closes itself; the opener does.
class LoginDelegate {
public:
    virtual ~LoginDelegate() = default;
    // The server accepted the login; user name, user code and device code are stored.
    virtual void ServerLoginSucess(Login* login) { Q_UNUSED(login); }
    // Empty user code, any password but the administrator code.
    virtual void DemoLoginSucess(Login* login) { Q_UNUSED(login); }
    // Empty user code, the administrator code as password.
    virtual void AdminLoginSucess(Login* login) { Q_UNUSED(login); }
};
