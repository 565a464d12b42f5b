// Generation of an exercise: the next listed one or a random one, and the
// values the stations will check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "global.h"

// Every command and protocol text a question can put in a frame.
std::vector<std::string> textes_des_questions();

// Routers between two hosts: 0 on the same network, 1 or 2 otherwise.
std::uint8_t table_nb_routeurs(int source, int destination);

// The model's side of a new exercise: reseeds the generator, draws the
// time-to-live, starts the series clock, clears the frame flags and the
// hosts' answer grids, takes the next listed exercise or draws one, and
// computes every value of the exercise (ports, check values, question).
// The windows do their own part (buttons, panels, captions, diagram).
void nouvel_exercice(Global& g);

// The model's side of an exercise abandoned after an internal fault: the
// frame in transit is lost (no station waits for it any more); the next
// `nouvel_exercice` starts afresh.
void abandonner_exercice(Global& g);

// "Exercice N°   " followed by the number of the exercise in progress, and
// " /" with the length of the list when the series is closed.
std::string libelle_exercice(const Global& g);

// The question line of the main window: the source's name, " > ", then
// `texte_question`.
std::string ligne_question(const Global& g);

// Caption of a host window (hosts 1..4; 3 is the server) or of a router
// window (1, 2) during an exercise: its prefix followed by the question line.
std::string legende_hote(const Global& g, int hote);
std::string legende_routeur(const Global& g, int routeur);

// Whether the series is over (the test of the main window's `FIN`): the
// list is used up and no random exercise follows.
bool serie_terminee(const Global& g);

// Seconds elapsed since `heure_debut`.
double duree_serie_secondes(Global& g);
