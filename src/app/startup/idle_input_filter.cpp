/*
 * Sorts events into user input or not, and for each input event the filter sees, tells the
 * attached idle lock that activity happened.
 */
#include "idle_input_filter.h"

#include <QEvent>

namespace ledgra {

bool IdleInputFilter::isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TabletPress: return true;
        default: return false;
    }
}

bool IdleInputFilter::eventFilter(QObject* watched, QEvent* event) {
    // QPointer reads as null once the lock is destroyed, so input then just passes through
    // untouched.
    if (m_lock && isUserInput(event->type())) m_lock->noteActivity();
    return QObject::eventFilter(watched, event);
}

}  // namespace ledgra
