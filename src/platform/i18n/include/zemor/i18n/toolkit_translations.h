#pragma once

#include <QTranslator>

namespace zemor::i18n {

// The toolkit's own dialogs (print, save, its standard buttons) in the
// session's language: the toolkit's Portuguese catalogue is installed while
// the language is Portuguese and removed otherwise. A missing catalogue
// leaves the toolkit's English, as before.
class ToolkitTranslations : public QObject {
public:
    explicit ToolkitTranslations(QObject* parent = nullptr);
    ~ToolkitTranslations() override;

    void follow(int language);
    bool installed() const { return installed_; }

private:
    QTranslator catalogue_;
    bool loaded_ = false;
    bool installed_ = false;
};

}  // namespace zemor::i18n
