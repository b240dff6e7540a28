#pragma once

#include <QString>
#include <QVariantMap>

namespace zemor::desossa {

// A statement of the report form with the values it names, bound when it
// opens: nothing the user typed enters the text.
struct ConsultaFormulario {
    QString sql;
    QVariantMap parametros;
};

}  // namespace zemor::desossa
