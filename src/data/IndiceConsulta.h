#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace zenta {

class Consulta;

// Rows of a query found by key fields: what a look-up field needs when its list is a query
// rather than a table. The rows are read once per opening of the query, on the first search.
class IndiceConsulta : public QObject {
    Q_OBJECT
public:
    // Key fields separated by ';'.
    IndiceConsulta(Consulta* consulta, const QString& camposChave, QObject* pai = nullptr);

    // The value of a field in the row whose key fields hold these values; null when the query is
    // closed or has no such row.
    QVariant valor(const QVariantList& chave, const QString& campo);

private:
    void constroi();
    static QString textoChave(const QVariantList& valores);

    QPointer<Consulta> consulta_;
    QStringList camposChave_;
    bool construido_ = false;
    QHash<QString, int> colunas_;  // upper-case field name -> position
    QHash<QString, QVector<QVariant>> linhas_;
};

}  // namespace zenta
