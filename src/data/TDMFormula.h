#pragma once
#include <QObject>
#include <QVariant>

#include <functional>

namespace zenta {

class Consulta;
class IndiceConsulta;
class Tabela;

// The formula tables shared by the formula registration and the sample label window. Created
// once at start-up; the tinter table is opened at creation, against the alias as configured.
class TDMFormula : public QObject {
    Q_OBJECT
public:
    explicit TDMFormula(QObject* pai = nullptr);
    ~TDMFormula() override;

    // Formula headers, with the names of customer, product, technician and tinter looked up.
    Tabela* TFormula;
    // Items of the current formula, with group, name and density of the component when it is an
    // active product, and its unit from the list of all products.
    Tabela* TFormulaI;
    Tabela* TPcpCfg;
    Tabela* TRespTec;
    Tabela* TMatizador;

    // Lists of one branch, bound to the parameter "Filial" before opening.
    Consulta* QProdutos;     // active products, by name
    Consulta* QClifor;       // customers (codes below 950000), by name
    Consulta* QComponentes;  // every product, by name

    // Binds the three lists to a branch (they must be reopened to see it).
    void defineFilialListas(int filial);

    // The looked-up fields of a formula or item row from its stored values, as the tables' own
    // handlers fill them: grids show rows without making them current.
    using Armazenado = std::function<QVariant(const QString&)>;
    QVariant calculadoFormula(const QString& campo, const Armazenado& armazenado) const;
    QVariant calculadoItem(const QString& campo, const Armazenado& armazenado) const;

private:
    IndiceConsulta* produtosPorCodigo_;
    IndiceConsulta* clientesPorCodigo_;
    IndiceConsulta* componentesPorCodigo_;
};

}  // namespace zenta
