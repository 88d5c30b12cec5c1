-- Port cities of the world map (1 to 15) and the galaxy city (16).
-- Prices, ratios, reputations and energy costs rise from city to city;
-- 3, 7, 9 and 14 are the small ports (one lot per block); 5, 10 and 13 run online auctions.
INSERT INTO cities (id, name_ru, name_en, bg, reputation, special_reputation, price, silver_ratio, golden_ratio, energy, online, online1_players, online2_players, online3_players, gamer_city_reputation, unlock_price) VALUES
  (1, 'Сан-Франциско', 'San Francisco', 'san-francisco', 1, 3, 1000, 1.5, 2.5, 6, 0, 0, 0, 0, 0, 0),
  (2, 'Панама', 'Panama', 'panama', 1, 3, 1800, 1.55, 2.6, 7, 0, 0, 0, 0, 5, 500),
  (3, 'Бостон', 'Boston', 'boston', 2, 4, 2600, 1.6, 2.7, 8, 0, 0, 0, 0, 10, 1000),
  (4, 'Вальпараисо', 'Valparaiso', 'valparaiso', 2, 4, 3400, 1.65, 2.8, 9, 0, 0, 0, 0, 20, 1500),
  (5, 'Рио-де-Жанейро', 'Rio de Janeiro', 'rio', 3, 5, 4200, 1.7, 2.9, 10, 1, 2, 3, 4, 35, 2000),
  (6, 'Лагос', 'Lagos', 'lagos', 3, 5, 5000, 1.75, 3.0, 11, 0, 0, 0, 0, 50, 2500),
  (7, 'Рейкьявик', 'Reykjavik', 'reykjavik', 4, 6, 5800, 1.8, 3.1, 12, 0, 0, 0, 0, 70, 3000),
  (8, 'Пирей', 'Piraeus', 'piraeus', 4, 6, 6600, 1.85, 3.2, 13, 0, 0, 0, 0, 90, 3500),
  (9, 'Кейптаун', 'Cape Town', 'cape-town', 5, 7, 7400, 1.9, 3.3, 14, 0, 0, 0, 0, 120, 4000),
  (10, 'Санкт-Петербург', 'Saint Petersburg', 'saint-petersburg', 5, 7, 8200, 1.95, 3.4, 15, 1, 2, 3, 4, 150, 4500),
  (11, 'Момбаса', 'Mombasa', 'mombasa', 6, 8, 9000, 2.0, 3.5, 16, 0, 0, 0, 0, 190, 5000),
  (12, 'Мумбаи', 'Mumbai', 'mumbai', 7, 9, 9800, 2.05, 3.6, 17, 0, 0, 0, 0, 240, 5500),
  (13, 'Сингапур', 'Singapore', 'singapore', 8, 10, 10600, 2.1, 3.7, 18, 1, 3, 4, 5, 300, 6000),
  (14, 'Дарвин', 'Darwin', 'darwin', 9, 10, 11400, 2.15, 3.8, 19, 0, 0, 0, 0, 370, 6500),
  (15, 'Владивосток', 'Vladivostok', 'vladivostok', 10, 10, 12200, 2.2, 3.9, 20, 0, 0, 0, 0, 450, 7000),
  (16, 'Галактика', 'Galaxy', 'galaxy', 6, 11, 20000, 2.4, 4.0, 25, 0, 0, 0, 0, 600, 7500);
