#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "zemor/app/application.h"
#include "zemor/app/format_settings.h"
#include "zemor/app/message_box.h"
#include "zemor/db/database.h"
#include "zemor/db/query.h"
#include "zemor/test/host_database_test.h"
#include "zemor/test/modal_watch.h"

// A host database with a few families (one inactive, accented names), the
// module's formats, and the error window and message boxes answered by the
// test.
class LookupTest : public zemor::test::HostDatabaseTest {
protected:
    void SetUp() override
    {
        HostDatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        database = &attachDatabase();
        zemor::app::setFormatSettings(zemor::app::FormatSettings::brazilian());
        zemor::app::Application::instance().setExceptionHandler(
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        zemor::app::setMessageResponder([this](const zemor::app::MessageRequest& r) {
            messages.push_back(r);
            return zemor::app::MessageAnswer::Ok;
        });
        const char* familias[] = {
            "(1, 10, 'BOVINO DIANTEIRO', 1)", "(2, 20, 'BOVINO TRASEIRO', 1)", "(3, 30, 'SUÍNO INTEIRO', 0)",
            "(4, 40, 'AÇÃO ESPECIAL', 1)",    "(5, 50, 'MIÚDOS', 1)",
        };
        for (const char* f : familias)
            run(QStringLiteral("insert into zemor_pcp.familia (id_familia, codigo_familia, descricao, ativo) values ") +
                QString::fromUtf8(f));
    }
    void TearDown() override
    {
        zemor::app::setMessageResponder({});
        zemor::app::Application::instance().setExceptionHandler({});
        HostDatabaseTest::TearDown();
    }

    void run(const QString& sql)
    {
        zemor::db::Query q;
        q.setSql(sql);
        q.execute();
    }
    qlonglong scalar(const QString& sql)
    {
        zemor::db::Query q;
        q.setSql(sql);
        q.open();
        return q.value(0).toLongLong();
    }

    // Runs `open` (which shows a modal dialog) and hands the dialog to
    // `answer`, which must close it. Fails the test when no dialog appears.
    void whileShown(const std::function<void()>& open, const std::function<void()>& answer)
    {
        const bool shown = whileModal(open, [&](QWidget*) { answer(); });
        EXPECT_TRUE(shown) << "the dialog did not appear";
    }

    // Keys go to the focused control, as the user types them. Every event
    // lives to the end of the test: the key preview tells a new key from the
    // same key climbing to a parent by the event's address.
    void pressEnter(QWidget* target) { pressKey(target, Qt::Key_Return, QStringLiteral("\r")); }
    void pressKey(QWidget* target, int key, const QString& text = {})
    {
        keys.push_back(std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier, text));
        QApplication::sendEvent(target, keys.back().get());
    }

    // The family statement of the report form's family filter.
    static QString familias()
    {
        return QStringLiteral("select f.codigo_familia \"Código Família\", f.descricao \"Descrição\", f.ativo "
                              "from zemor_pcp.familia f union select 0, '<Todas>', 0 from dual "
                              "order by 1");
    }

    std::vector<std::unique_ptr<QKeyEvent>> keys;
    zemor::db::Database* database = nullptr;
    QStringList errors;
    std::vector<zemor::app::MessageRequest> messages;
};
