#pragma once
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace zenta {

class Conexao;

// The made-to-measure work tickets: one A4 portrait page per measurement row of a customer, for
// the jacket or the trousers, with the production stages to be filled in by hand.
namespace clientes {

enum class Peca { Jaqueta, Calca };

struct TalaoMedidas {
    QString data, referencia, entrega, cores, cliente, vendedor, observacao;
    QList<QPair<QString, QString>> medidas;  // label, value(s) as printed
};

inline const QString SemMedidas = QStringLiteral("Nenhuma medida cadastrada para o cliente.");

// The customer's measurement rows of the branch, in table order, as their pages print them.
QList<TalaoMedidas> leTaloes(Conexao& c, int filial, qint64 cliente, Peca peca);
// The production stages, in order.
const QStringList& etapasProducao();
// The ticket's picture in the installation directory (it may not exist).
QString imagemTalao(const QString& diretorioInstalacao, Peca peca);

void desenhaTaloes(QPainter& pintor, const QRectF& pagina, const QList<TalaoMedidas>& taloes, Peca peca,
                   const QString& imagem, const std::function<void()>& novaPagina);
// Throws ErroImpressao when the file cannot be written.
void gravaPdfTaloes(const QString& arquivo, const QList<TalaoMedidas>& taloes, Peca peca, const QString& imagem);

}  // namespace clientes
}  // namespace zenta
