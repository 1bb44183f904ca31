#include "pin_login_view_model.h"

namespace ledgra {

void PinLoginViewModel::setAuth(AuthNotifier* auth) {
    if (m_auth == auth) return;
    m_auth = auth;
    emit authChanged();
}

void PinLoginViewModel::digit(const QString& d) {
    if (m_attempting || m_pin.size() >= kPinLength || d.size() != 1 || !d.at(0).isDigit()) return;
    m_pin += d;
    m_error.clear();
    emit changed();
    if (m_pin.size() == kPinLength) attempt();
}

void PinLoginViewModel::backspace() {
    if (m_attempting) return;
    if (!m_pin.isEmpty()) m_pin.chop(1);
    m_error.clear();
    emit changed();
}

void PinLoginViewModel::attempt() {
    m_attempting = true;
    emit changed();
    const auto result = m_auth ? m_auth->login(m_pin) : AuthNotifier::LoginResult::failed;
    m_pin.fill(u'0');  // do not keep the typed PIN around
    m_pin.clear();
    switch (result) {
        case AuthNotifier::LoginResult::success: m_error.clear(); break;
        case AuthNotifier::LoginResult::wrongPin: m_error = QStringLiteral("الرمز السري غير صحيح"); break;
        case AuthNotifier::LoginResult::failed: m_error = QStringLiteral("حدث خطأ، حاول مرة أخرى"); break;
    }
    m_attempting = false;
    emit changed();
    if (result == AuthNotifier::LoginResult::success) emit signedIn();
}

}  // namespace ledgra
