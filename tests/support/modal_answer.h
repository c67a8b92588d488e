#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Answers the next modal dialog of type Dialog from inside its event loop, as a user would:
// call it just before the code that opens the dialog, with `context` an object of the test
// that outlives that code. When `answer` fails an assertion, or returns with the dialog still
// open, the dialog is closed, so that the code that opened it returns and the test fails
// instead of waiting forever; no such dialog within a few seconds fails as well.
template <class Dialog>
void AnswerNextModal(QObject* context, std::function<void(Dialog&)> answer,
                     QDeadlineTimer deadline = QDeadlineTimer(5000))
{
    QTimer::singleShot(0, context, [context, answer = std::move(answer), deadline]() mutable {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            // Not open yet: look again shortly.
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "no modal " << Dialog::staticMetaObject.className()
                              << " was opened";
                return;
            }
            QTimer::singleShot(10, context, [context, answer, deadline] {
                AnswerNextModal<Dialog>(context, answer, deadline);
            });
            return;
        }
        const QPointer<QDialog> guard(dialog);
        answer(*dialog);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the answer left the " << Dialog::staticMetaObject.className()
                          << " open; closed it";
            guard->done(QDialog::Rejected);
        }
    });
}
