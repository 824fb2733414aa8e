#pragma once
#include <QDialog>
#include <QHash>

class QComboBox;
class QPushButton;

namespace zenta {

class CaixaMarcacaoDados;
class EditDados;
class GradeDados;
class MemoDados;
class Tabela;

// "Cadastro de Medidas P/ Confecção": the registry customer's body measurements for
// made-to-measure jackets and trousers, one row per garment order, always being edited, with
// the two work tickets.
class TFoCadastroCliFor_MedidasConfec : public QDialog {
    Q_OBJECT
public:
    // `clifor` is the registry's customer table: its current row is the master.
    explicit TFoCadastroCliFor_MedidasConfec(Tabela* clifor, QWidget* pai = nullptr);
    ~TFoCadastroCliFor_MedidasConfec() override;

    Tabela *TMedidas, *TVendedor, *TCores;
    GradeDados* grdMedidas;
    QHash<QString, EditDados*> editores;  // by column
    QHash<QString, CaixaMarcacaoDados*> marcas;  // by caption
    MemoDados *mmObsCalca, *mmObsJaqueta, *mmCores;
    QComboBox* cbCores;
    QPushButton *btAdd, *btDel, *btMaisCor, *btMenosCor, *btGravar, *btCancelar, *btImprimeCalca, *btImprimeJaqueta;

    void reject() override;

private:
    void editaAtual();
    bool vaiParaLinha(int linha);
    void novaLinha();
    void imprime(bool jaqueta);
    void fecha();

    Tabela* clifor_;
    int linhaAtual_ = 0;  // the grid row of the record being edited (-1: a new one)
    bool movendo_ = false;
};

}  // namespace zenta
