// The four cities' backdrops, layer by layer, and the sections Rio de Janeiro and São Paulo take
// turns in. Main thread only.
#include "game/world/scenery/Scenario.h"

#include <string>

#include "engine/scene/Sprite.h"

namespace Runa {

// One layer of a city's table.
struct Scenario::Row {
    // The pictures, taken in turn over the copies.
    std::vector<std::string> images;
    int copies;
    // Between consecutive slots, in the layer's own units.
    int spacing;
    // The copies' bottom edge.
    float y;
    bool mirror;
    float factor;
    int group;
    // The first slot's bottom centre.
    float xOffset;
    float scale;
    // kTagPass..., or 0 for none.
    int tag;
};

struct Scenario::City {
    int sectionCount;
    float sectionLength;
    // The section driver's row, from 1; 0 for a city of one section.
    int driverRow;
    std::vector<Row> rows;
};

namespace {

constexpr int kRio = 1;
constexpr int kSaoPaulo = 2;
constexpr int kBrasilia = 3;
constexpr int kManaus = 4;

}  // namespace

Scenario::Scenario(const LevelDef& levelDef, float screenWidth)
    : levelDef_(levelDef), screenWidth_(screenWidth) {
    switch (levelDef_.id) {
        case kRio:
            buildRio();
            break;
        case kSaoPaulo:
            buildSaoPaulo();
            break;
        case kBrasilia:
            buildBrasilia();
            break;
        case kManaus:
            buildManaus();
            break;
        default:
            break;
    }
}

Scenario::~Scenario() = default;

void Scenario::reset() {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        (*layer)->reset();
    }
    sectionCounter_ = 1;
}

void Scenario::update() {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        SceneryRepeater& layer = **it;
        layer.update();
        layer.root()->visible = layer.sectionGroup == 0 || layer.sectionGroup == currentSection_;
    }
    if (sectionDriver_ != nullptr &&
        sectionDriver_->root()->x < -(sectionLength_ * static_cast<float>(sectionCounter_))) {
        ++sectionCounter_;
        currentSection_ = currentSection_ < sectionCount_ ? currentSection_ + 1 : 1;
    }
}

void Scenario::build(const City& city) {
    sectionCount_ = city.sectionCount;
    sectionLength_ = city.sectionLength;
    for (const Row& row : city.rows) {
        auto layer = std::make_unique<SceneryRepeater>(row.images, row.copies, row.spacing, row.y,
                                                       row.mirror, screenWidth_);
        layer->parallaxFactor = row.factor;
        layer->sectionGroup = row.group;
        layer->xOffset = row.xOffset;
        layer->scale = row.scale;
        if (row.tag != 0) {
            layer->root()->tag = row.tag;
        }
        layers_.push_back(std::move(layer));
        if (static_cast<int>(layers_.size()) == city.driverRow) {
            sectionDriver_ = layers_.back().get();
        }
    }
}

// The beach (section 1) and the city (section 2), the hill at every change of section hiding
// the seam, the statue on its peak standing still far behind.
void Scenario::buildRio() {
    constexpr int kLength = 10000;
    static const City rio{
        2,
        kLength,
        10,
        {
            {{"nuvem01.png"}, 6, 500, -20, false, 0.1f, 0, 0, 1, 0},
            {{"jesus.png"}, 1, 10000, 150, false, 0.0f, 0, 0, 1, 0},
            {{"scenario_rio/praia02.png"}, 4, 908, 550, false, 0.4f, 1, 0, 1, 0},
            {{"cidade01.png"}, 3, 890, 450, false, 0.3f, 2, 0, 1, 0},
            {{"cidade01.png"}, 3, 890, 450, true, 0.3f, 2, 445, 1, 0},
            {{"predios01.png", "favela01.png"}, 2, 1200, 600, false, 0.5f, 2, 0, 1, 0},
            {{"arcos_lapa01.png"}, 1, 3000, 600, false, 0.6f, 0, 2000, 1, 0},
            {{"arcos_lapa01.png"}, 1, 3000, 600, true, 0.6f, 0, 2572, 1, 0},
            {{"coqueiro01.png", "coqueiro02.png"}, 4, 1800, 690, false, 0.8f, 1, 0, 1, 0},
            {{"morro_transicao01.png"}, 1, kLength, 820, false, 0.9f, 0, kLength + 385, 1, 0},
            {{"morro_transicao01.png"}, 1, kLength, 820, true, 0.9f, 0, kLength - 385, 1, 0},
            // The first front palm half a spacing on: the run's first screens stay clear.
            {{"coqueiro_fg01.png", "coqueiro_fg02.png"}, 4, 1800, 1190, false, 1.5f, 0, 900, 3, 0},
        }};
    build(rio);
}

// The avenue (section 1), the old centre (section 2) and the park (section 3), the wall at every
// change of section; the street signs in all of them.
void Scenario::buildSaoPaulo() {
    constexpr int kLength = 8000;
    static const City saoPaulo{
        3,
        kLength,
        13,
        {
            {{"nuvem01.png"}, 6, 500, -20, false, 0.1f, 0, 0, 1, 0},
            {{"ponte_estaiada.png"}, 2, 2000, 400, false, 0.3f, 1, 0, 1, 0},
            {{"predios_paulista.png"}, 2, 1600, 570, false, 0.5f, 1, 0, 1, 0},
            {{"poste_liberdade01.png"}, 1, 2000, 600, false, 0.6f, 1, 0, 1, 0},
            {{"cidade01.png"}, 3, 890, 450, false, 0.3f, 2, 0, 1, 0},
            {{"cidade01.png"}, 3, 890, 450, true, 0.3f, 2, 445, 1, 0},
            {{"copan.png", "masp.png"}, 2, 1900, 550, false, 0.5f, 2, 0, 1, 0},
            {{"poste_energia_base.png"}, 4, 1000, 600, false, 0.6f, 2, 0, 1, 0},
            {{"viaduto_carros.png"}, 3, 1120, 550, false, 0.3f, 3, 0, 1, 0},
            {{"auditorio_ibirapuera.png"}, 1, 2600, 550, false, 0.5f, 3, 0, 1, 0},
            {{"poste_liberdade01.png"}, 3, 2000, 600, false, 0.6f, 3, 0, 1, 0},
            {{"placa01.png", "placa02.png", "placa03.png", "placa04.png", "placa05.png",
              "placa06.png", "placa07.png"},
             7,
             1300,
             590,
             false,
             0.7f,
             0,
             0,
             1,
             0},
            {{"transicao_muro.png"}, 1, kLength, 750, false, 0.9f, 0, kLength, 1, kTagPassWall},
        }};
    build(saoPaulo);
}

// One section: the esplanade's landmarks once every 15000 units of their layer, the congress
// standing still behind them, lawn, ipê trees and lamp posts in front. The cathedral counts
// toward its own mission, the JK memorial toward its.
void Scenario::buildBrasilia() {
    constexpr int kLength = 15000;
    static const City brasilia{
        1,
        kLength,
        0,
        {
            {{"nuvem01.png"}, 1, 2000, 50, false, 0.1f, 1, 100, 1, 0},
            {{"congresso.png"}, 1, kLength, 270, false, 0.0f, 1, 50, 1, 0},
            {{"catedral.png"}, 1, kLength, 360, false, 0.4f, 1, 2368, 1, kTagPassCathedral},
            {{"catedral.png"}, 1, kLength, 360, true, 0.4f, 1, 2000, 1, 0},
            {{"mastro_bandeira.png"}, 1, kLength, 440, false, 0.4f, 1, 3000, 1, 0},
            {{"ministerios.png"}, 1, kLength, 370, false, 0.4f, 1, 4100, 0.4f, 0},
            {{"ministerios.png"}, 1, kLength, 370, false, 0.4f, 1, 3900, 0.6f, 0},
            {{"ministerios.png"}, 1, kLength, 370, false, 0.4f, 1, 3700, 0.8f, 0},
            {{"ministerios.png"}, 1, kLength, 370, false, 0.4f, 1, 3500, 1, 0},
            {{"monumento_candangos.png"}, 1, kLength, 410, false, 0.4f, 1, 5167, 1, 0},
            {{"monumento_candangos.png"}, 1, kLength, 410, true, 0.4f, 1, 5000, 1, 0},
            {{"monumento_jk.png"}, 1, kLength, 410, false, 0.4f, 1, 6000, 1, kTagPassJk},
            {{"ponte.png"}, 1, kLength, 350, false, 0.4f, 1, 8975, 1, 0},
            {{"ponte.png"}, 1, kLength, 350, true, 0.4f, 1, 8000, 1, 0},
            {{"gramado.png"}, 10, 195, 700, false, 0.8f, 1, -600, 1, 0},
            {{"ipe01.png"}, 1, 2000, 580, false, 0.8f, 1, 200, 1, 0},
            {{"ipe02.png"}, 1, 2000, 570, false, 0.8f, 1, 800, 1, 0},
            {{"ipe03.png"}, 1, 2000, 580, false, 0.8f, 1, 1200, 1, 0},
            {{"arvore01.png"}, 1, 6000, 750, false, 1.0f, 1, 2000, 1, 0},
            {{"arvore02.png"}, 1, 6000, 750, false, 1.0f, 1, 5000, 1, 0},
            {{"poste04.png"}, 1, kLength, 750, false, 1.0f, 1, 4100, 1, 0},
            {{"poste04.png"}, 1, kLength, 750, false, 1.0f, 1, 4700, 1, 0},
            {{"poste04.png"}, 1, kLength, 750, false, 1.0f, 1, 8100, 1, 0},
            {{"poste04.png"}, 1, kLength, 750, false, 1.0f, 1, 8490, 1, 0},
            {{"arvorefg01.png"}, 1, 6000, 1100, false, 1.5f, 1, 3000, 3, 0},
            {{"arvorefg02.png"}, 1, 8000, 1100, false, 1.5f, 1, 5000, 3, 0},
        }};
    build(brasilia);
}

// One section: the river with its boats, the landmarks of the waterfront once every 14000 units
// of their layer, trees and lamp posts along the street.
void Scenario::buildManaus() {
    constexpr int kLength = 14000;
    static const City manaus{
        1,
        kLength,
        0,
        {
            {{"nuvem01.png"}, 1, 2000, 50, false, 0.1f, 1, 100, 1, 0},
            {{"rio.png"}, 3, 780, 450, false, 0.4f, 1, 90, 1, 0},
            {{"rio.png"}, 3, 780, 450, true, 0.4f, 1, -300, 1, 0},
            {{"barco001.png"}, 3, 5000, 600, false, 0.8f, 1, 1600, 1, 0},
            {{"barco002.png"}, 3, 6000, 600, false, 0.8f, 1, 4600, 1, 0},
            {{"barco003.png"}, 3, 6000, 600, false, 0.8f, 1, 7600, 1, 0},
            {{"mercadomunicipal.png"}, 1, kLength, 550, false, 0.6f, 1, 1006, 1, 0},
            {{"mercadomunicipal.png"}, 1, kLength, 550, true, 0.6f, 1, 600, 1, 0},
            {{"containers.png"}, 1, kLength, 550, false, 0.6f, 1, 2363, 1, 0},
            {{"containers.png"}, 1, kLength, 550, true, 0.6f, 1, 2000, 1, 0},
            {{"floresta.png"}, 1, kLength, 550, false, 0.6f, 1, 4524, 1, 0},
            {{"floresta.png"}, 1, kLength, 550, true, 0.6f, 1, 4000, 1, 0},
            {{"monumento.png"}, 1, kLength, 550, false, 0.6f, 1, 5500, 1, 0},
            {{"pontebenjamin.png"}, 1, kLength, 550, false, 0.6f, 1, 7725, 1, 0},
            {{"pontebenjamin.png"}, 1, kLength, 550, true, 0.6f, 1, 7000, 1, 0},
            {{"ponterionegro.png"}, 1, kLength, 510, false, 0.6f, 1, 9000, 1, 0},
            {{"arvore001.png"}, 5, 3000, 800, false, 1.0f, 1, 200, 1, 0},
            {{"arvore002.png"}, 5, 3000, 800, false, 1.0f, 1, 2000, 1, 0},
            {{"poste.png"}, 5, 3000, 800, false, 1.0f, 1, 1000, 1, 0},
        }};
    build(manaus);
}

}  // namespace Runa
