R"KLVTEXT(
0x3F0035|Strategy|Stratégie|Strategie|Strategia|Estrategia|Estratégia
0x3D000E|Player|Joueur|Spieler|Giocatore|Jugador|Jogador
0x3D0002|Tight marking|Marquage serré|Enge Deckung|Marcatura stretta|Marcaje estrecho|Marcação apertada
0x3D000F|Loose marking|Marquage lâche|Lockere Deckung|Marcatura larga|Marcaje suelto|Marcação solta
0x3C0020|Defensive awareness|Vigilance défensive|Defensivverhalten|Attenzione difensiva|Atención defensiva|Atenção defensiva
0x13003E|Marks|Marque|Deckt|Marca|Marca|Marca
)KLVTEXT"
